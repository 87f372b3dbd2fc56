#pragma once

#include <SDL.h>

namespace Engine::Sdl {

// The subsystems one owner initialised, shut down with it; SDL itself quits with the last of them.
class Subsystems {
public:
    Subsystems() = default;
    ~Subsystems() { Reset(); }
    Subsystems(Subsystems&& other) noexcept : _flags(other._flags) { other._flags = 0; }
    Subsystems& operator=(Subsystems&& other) noexcept {
        if (this != &other) {
            Reset();
            _flags = other._flags;
            other._flags = 0;
        }
        return *this;
    }
    Subsystems(const Subsystems&) = delete;
    Subsystems& operator=(const Subsystems&) = delete;

    // Initialises more subsystems; false (and nothing owned) if SDL refuses.
    bool Add(Uint32 flags) {
        if (SDL_InitSubSystem(flags) != 0) {
            return false;
        }
        _flags |= flags;
        return true;
    }
    [[nodiscard]] bool Has(Uint32 flags) const { return (_flags & flags) == flags; }

private:
    void Reset() {
        if (_flags != 0) {
            SDL_QuitSubSystem(_flags);
            _flags = 0;
            if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
                SDL_Quit();
            }
        }
    }

    Uint32 _flags = 0;
};

} // namespace Engine::Sdl
