#pragma once

#include "engine/platform/IPlatform.h"
#include "engine/platform/sdl/FramePacer.h"
#include "engine/platform/sdl/SdlEventTranslator.h"
#include "engine/platform/sdl/SdlHandles.h"
#include "engine/platform/sdl/SdlSubsystems.h"
#include "engine/render/RenderList.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/DeviceMotion.h"
#endif

#include <cstdint>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <tl/expected.hpp>

namespace Engine {

class GlRenderer;

struct SdlPlatformOptions {
    int windowWidth = 540; // window coordinates; the drawable may have more pixels on a high-DPI screen
    int windowHeight = 960;
    bool vsync = true;
    // Sleep out the rest of each frame at the game's target frame rate when vsync does not hold it already.
    bool paceFrames = true;
    // Save the pixels of this frame (1 = the first) as a PNG file, then quit as a player closing the game.
    std::optional<std::int64_t> screenshotFrame;
    std::filesystem::path screenshotFile;
    // Frames that each last this long in game time, whatever the clock says: a screenshot of frame N then
    // shows the same moment of an animation on a fast machine and a slow one. Pacing still follows the clock.
    std::optional<double> fixedFrameDelta;
};

// The windowed platform: a resizable portrait window with an OpenGL 3.3 core context (OpenGL ES 3.0 where
// that is all there is), SDL's input, touch, sensor and app events, and the system's services.
class SdlPlatform final : public IPlatform {
public:
    // Opens the window, or says in one line why it cannot (no display, no usable GL).
    static tl::expected<std::unique_ptr<SdlPlatform>, std::string> Create(const SdlPlatformOptions& options);

    // Only Create makes a platform (the key keeps the constructor usable by make_unique alone).
    class Key {
        friend class SdlPlatform;
        Key() = default;
    };
    SdlPlatform(Key, const SdlPlatformOptions& options);
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    [[nodiscard]] bool IsHeadless() const override { return false; }
    void PollEvents(PlatformEvents& events) override;
    double NextFrameDelta() override;
    void Render() override;
    void EndFrame(int targetFrameRate) override;

    [[nodiscard]] int ScreenWidth() const override { return _translator.GetGeometry().drawableWidth; }
    [[nodiscard]] int ScreenHeight() const override { return _translator.GetGeometry().drawableHeight; }

    [[nodiscard]] std::filesystem::path DefaultPersistentDataPath() const override;
    [[nodiscard]] std::string SystemLanguage() const override;
    [[nodiscard]] bool IsInternetReachable() const override;
    bool OpenURL(std::string_view url) override;

    // A click of the left button at a screen point (pixels, origin bottom-left), sent through SDL's event
    // queue as the window system would: down in the next frame, up in the one after.
    void InjectTap(Vector2 screenPoint);
    // After the game has quit: whether the screenshot asked for was written (or why not).
    tl::expected<void, std::string> FinishScreenshot();

    // What the context turned out to be, for the log ("OpenGL 3.3 core, vsync").
    [[nodiscard]] const std::string& ContextDescription() const { return _contextDescription; }

private:
    tl::expected<void, std::string> Open();
    void OpenAccelerometer();
    void OnDeviceEvent(const SDL_Event& event);
    void RefreshGeometry();
    void PushInjectedEvents();
    void CaptureIfDue();

    SdlPlatformOptions _options;
    Sdl::Subsystems _subsystems;
    Sdl::WindowHandle _window;
    Sdl::GlContextHandle _context;
    std::unique_ptr<GlRenderer> _renderer; // lives only while its context does
    Sdl::SensorHandle _accelerometer;
    Sdl::GameControllerHandle _controller; // a gamepad with an accelerometer, where there is one
#ifdef __EMSCRIPTEN__
    // SDL has no sensors in the browser: the page's device-motion events are the accelerometer.
    std::optional<DeviceMotion> _deviceMotion;
#endif
    SdlEventTranslator _translator;
    FramePacer _pacer;
    RenderList _renderList;
    std::string _contextDescription;
    std::int64_t _framesShown = 0;
    std::optional<Vector2> _tapDown; // injected, to send with the next frame
    std::optional<Vector2> _tapUp;
    std::optional<std::future<tl::expected<void, std::string>>> _screenshotWrite;
};

} // namespace Engine
