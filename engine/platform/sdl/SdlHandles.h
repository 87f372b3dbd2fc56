#pragma once

#include <SDL.h>
#include <memory>

namespace Engine::Sdl {

// Owners of SDL's handles: each releases its handle with the matching SDL call.
struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct GlContextDeleter {
    void operator()(void* context) const { SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context)); }
};
struct SensorDeleter {
    void operator()(SDL_Sensor* sensor) const { SDL_SensorClose(sensor); }
};
struct GameControllerDeleter {
    void operator()(SDL_GameController* controller) const { SDL_GameControllerClose(controller); }
};
struct SdlFreeDeleter {
    void operator()(void* memory) const { SDL_free(memory); }
};

using WindowHandle = std::unique_ptr<SDL_Window, WindowDeleter>;
using GlContextHandle = std::unique_ptr<void, GlContextDeleter>;
using SensorHandle = std::unique_ptr<SDL_Sensor, SensorDeleter>;
using GameControllerHandle = std::unique_ptr<SDL_GameController, GameControllerDeleter>;
// Memory SDL allocated and hands over (SDL_GetPrefPath, SDL_GetPreferredLocales).
template <class T>
using SdlMemory = std::unique_ptr<T, SdlFreeDeleter>;

} // namespace Engine::Sdl
