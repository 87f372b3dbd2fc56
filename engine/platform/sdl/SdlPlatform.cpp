#include "engine/platform/sdl/SdlPlatform.h"

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/sdl/Screenshot.h"
#include "engine/platform/sdl/SystemLanguageName.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace Engine {

namespace {

constexpr double DefaultRefreshRate = 60.0;

struct ContextRequest {
    int profile;
    int major;
    int minor;
    int samples; // multisampling of the default framebuffer; 0: none
    const char* name;
};

// Tried in order: the desktop context the renderer is written for, then the one of phones and the web.
// The browser's is WebGL 2, that is OpenGL ES 3.0.
constexpr std::array ContextRequests{
#ifndef __EMSCRIPTEN__
    ContextRequest{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, 4, "OpenGL 3.3 core"},
    ContextRequest{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, 0, "OpenGL 3.3 core"},
#endif
    ContextRequest{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, 4, "OpenGL ES 3.0"},
    ContextRequest{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, 0, "OpenGL ES 3.0"},
};

void RequestContext(const ContextRequest& request) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, request.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, request.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, request.minor);
    if (request.profile == SDL_GL_CONTEXT_PROFILE_CORE) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, request.samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, request.samples);
}

// A window larger than the screen is of no use: shrink it to fit, keeping its shape.
void FitToDisplay(int& width, int& height) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        return;
    }
    if (width <= usable.w && height <= usable.h) {
        return;
    }
    const double scale =
        std::min(static_cast<double>(usable.w) / width, static_cast<double>(usable.h) / height);
    width = std::max(1, static_cast<int>(width * scale));
    height = std::max(1, static_cast<int>(height * scale));
}

bool HasEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// SDL also offers drivers that draw nowhere (offscreen, dummy) and would quietly run the game unseen. Unless
// someone names a driver in SDL_VIDEODRIVER, only those that show a window are tried; Wayland only with a
// Wayland session, since probing for one without it makes its library complain on stderr.
void ChooseVideoDrivers() {
    if (HasEnvironment("SDL_VIDEODRIVER")) {
        return;
    }
    std::string drivers;
    for (int index = 0; index < SDL_GetNumVideoDrivers(); ++index) {
        const std::string_view driver = SDL_GetVideoDriver(index);
        const bool drawsNowhere = driver == "offscreen" || driver == "dummy" || driver == "evdev";
        const bool noSession = driver == "wayland" && !HasEnvironment("WAYLAND_DISPLAY");
        if (!drawsNowhere && !noSession) {
            if (!drivers.empty()) {
                drivers += ',';
            }
            drivers += driver;
        }
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

// The browser build: no threads, and the browser's loop paces the frames.
#ifdef __EMSCRIPTEN__
constexpr bool InBrowser = true;
#else
constexpr bool InBrowser = false;
#endif

std::string GlString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "?";
}

// Links are handed to the system as one argument of a program it runs, never through a shell; refusing
// control characters and a leading dash keeps them from reading as anything but a link.
bool IsSafeToHandOver(std::string_view url) {
    return !url.empty() && url.front() != '-' && std::none_of(url.begin(), url.end(), [](char c) {
        const auto code = static_cast<unsigned char>(c);
        return code < 0x20 || code == 0x7F;
    });
}

} // namespace

tl::expected<std::unique_ptr<SdlPlatform>, std::string>
SdlPlatform::Create(const SdlPlatformOptions& options) {
    auto platform = std::make_unique<SdlPlatform>(Key{}, options);
    if (auto opened = platform->Open(); !opened) {
        return tl::make_unexpected(opened.error());
    }
    return platform;
}

SdlPlatform::SdlPlatform(Key /*key*/, const SdlPlatformOptions& options)
    : _options(options), _pacer(DefaultRefreshRate) {}

SdlPlatform::~SdlPlatform() {
    // The renderer frees its GL objects, which needs its context current.
    if (_context) {
        SDL_GL_MakeCurrent(_window.get(), _context.get());
    }
    _renderer.reset();
}

tl::expected<void, std::string> SdlPlatform::Open() {
    SDL_SetHint(SDL_HINT_APP_NAME, "Korvane");
    // The back key of a phone is the game's Escape, not the system's "leave the app".
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
    // Real pixels on scaled desktop screens; elsewhere SDL_WINDOW_ALLOW_HIGHDPI does it.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    ChooseVideoDrivers();
    if (!_subsystems.Add(SDL_INIT_VIDEO | SDL_INIT_EVENTS)) {
        if (!HasEnvironment("DISPLAY") && !HasEnvironment("WAYLAND_DISPLAY") &&
            !HasEnvironment("SDL_VIDEODRIVER")) {
            return tl::make_unexpected(
                "cannot open a window: there is no display (DISPLAY is not set); run with "
                "--headless, or under xvfb-run");
        }
        return tl::make_unexpected(std::string("cannot open a window: ") + SDL_GetError());
    }
    int width = _options.windowWidth;
    int height = _options.windowHeight;
    FitToDisplay(width, height);

    std::string failures;
    const ContextRequest* made = nullptr;
    for (const ContextRequest& request : ContextRequests) {
        RequestContext(request);
        _window.reset(SDL_CreateWindow(
            "Korvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
            SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN));
        if (_window) {
            _context.reset(SDL_GL_CreateContext(_window.get()));
            if (_context) {
                made = &request;
                break;
            }
        }
        failures = SDL_GetError();
        _window.reset();
    }
    if (!made) {
        return tl::make_unexpected("cannot open a window with OpenGL 3.3 or OpenGL ES 3.0: " + failures);
    }

    bool vsync = false;
    if (InBrowser) {
        // The browser shows a frame at each refresh of its display; its loop is set when the game runs.
        vsync = true;
    } else if (_options.vsync) {
        // Adaptive vsync where the driver has it (a late frame is shown at once instead of a whole period
        // late).
        vsync = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(_window.get())), &mode) == 0 &&
        mode.refresh_rate > 0) {
        _pacer.SetFallbackRate(mode.refresh_rate);
    }

    try {
        _renderer = std::make_unique<GlRenderer>();
    } catch (const std::exception& error) {
        return tl::make_unexpected(std::string("cannot draw in the window: ") + error.what());
    }

    // Smaller than this, the card and the field have no room.
    SDL_SetWindowMinimumSize(_window.get(), 180, 320);
    SDL_ShowWindow(_window.get());
    RefreshGeometry();
    OpenAccelerometer();
    const auto& geometry = _translator.GetGeometry();
    _contextDescription = std::string(made->name) + (made->samples > 0 ? ", 4x multisampling" : "") +
                          (vsync ? ", vsync" : ", no vsync") + " (" + GlString(GL_VERSION) + ", " +
                          GlString(GL_RENDERER) + ")";
    Debug::Log("Window " + std::to_string(geometry.windowWidth) + "x" +
               std::to_string(geometry.windowHeight) + ", drawable " +
               std::to_string(geometry.drawableWidth) + "x" + std::to_string(geometry.drawableHeight) + ", " +
               _contextDescription);
    return {};
}

void SdlPlatform::OpenAccelerometer() {
#ifdef __EMSCRIPTEN__
    _deviceMotion.emplace();
#endif
    // Phones have an accelerometer sensor; on a desktop a gamepad may carry one. Neither is required.
    if (_subsystems.Add(SDL_INIT_SENSOR)) {
        for (int index = 0; index < SDL_NumSensors(); ++index) {
            if (SDL_SensorGetDeviceType(index) == SDL_SENSOR_ACCEL) {
                _accelerometer.reset(SDL_SensorOpen(index));
                if (_accelerometer) {
                    _translator.SetAccelerometerSensor(SDL_SensorGetInstanceID(_accelerometer.get()));
                    break;
                }
            }
        }
    }
    // Gamepads already plugged in arrive as "device added" events, like those plugged in later.
    _subsystems.Add(SDL_INIT_GAMECONTROLLER);
}

void SdlPlatform::OnDeviceEvent(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED && !_controller && !_accelerometer &&
        SDL_IsGameController(event.cdevice.which)) {
        Sdl::GameControllerHandle controller(SDL_GameControllerOpen(event.cdevice.which));
        if (controller && SDL_GameControllerHasSensor(controller.get(), SDL_SENSOR_ACCEL) &&
            SDL_GameControllerSetSensorEnabled(controller.get(), SDL_SENSOR_ACCEL, SDL_TRUE) == 0) {
            _controller = std::move(controller);
        }
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED && _controller &&
               SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(_controller.get())) ==
                   event.cdevice.which) {
        _controller.reset();
    }
}

void SdlPlatform::RefreshGeometry() {
    SdlEventTranslator::Geometry geometry;
    SDL_GetWindowSize(_window.get(), &geometry.windowWidth, &geometry.windowHeight);
    SDL_GL_GetDrawableSize(_window.get(), &geometry.drawableWidth, &geometry.drawableHeight);
    // A window being minimised may report nothing; keep every size at least a pixel.
    geometry.windowWidth = std::max(1, geometry.windowWidth);
    geometry.windowHeight = std::max(1, geometry.windowHeight);
    geometry.drawableWidth = std::max(1, geometry.drawableWidth);
    geometry.drawableHeight = std::max(1, geometry.drawableHeight);
    _translator.SetGeometry(geometry);
}

double SdlPlatform::NextFrameDelta() {
    // One size for the whole frame: the one the window has as the frame begins (a resize shows next frame).
    RefreshGeometry();
    const double measured = _pacer.NextFrameDelta();
    return _options.fixedFrameDelta.value_or(measured);
}

void SdlPlatform::PollEvents(PlatformEvents& events) {
    PushInjectedEvents();
    _translator.BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        OnDeviceEvent(event);
        _translator.Translate(event, events);
    }
#ifdef __EMSCRIPTEN__
    if (const auto reading = _deviceMotion ? _deviceMotion->Latest() : std::nullopt) {
        _translator.SetAccelerometerReading(reading->data());
    }
#endif
    _translator.EndFrame(events);
}

void SdlPlatform::InjectTap(Vector2 screenPoint) {
    _tapDown = screenPoint;
}

void SdlPlatform::PushInjectedEvents() {
    const auto push = [this](Uint32 type, Vector2 screenPoint) {
        const Vector2 point = _translator.ScreenToWindow(screenPoint);
        SDL_Event event{};
        event.type = type;
        event.button.timestamp = SDL_GetTicks();
        event.button.windowID = SDL_GetWindowID(_window.get());
        event.button.which = 0;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = static_cast<Sint32>(std::lround(point.x));
        event.button.y = static_cast<Sint32>(std::lround(point.y));
        SDL_PushEvent(&event);
    };
    if (_tapUp) {
        push(SDL_MOUSEBUTTONUP, *_tapUp);
        _tapUp.reset();
    }
    if (_tapDown) {
        push(SDL_MOUSEBUTTONDOWN, *_tapDown);
        _tapUp = _tapDown;
        _tapDown.reset();
    }
}

void SdlPlatform::Render() {
    // The list keeps its storage from frame to frame; building it clears what the last frame put in.
    BuildRenderList(World::Current(), ScreenWidth(), ScreenHeight(), _renderList);
    _renderer->Render(_renderList);
}

void SdlPlatform::EndFrame(int targetFrameRate) {
    ++_framesShown;
    CaptureIfDue();
    SDL_GL_SwapWindow(_window.get());
    if (_options.paceFrames) {
        _pacer.Wait(targetFrameRate);
    }
}

void SdlPlatform::CaptureIfDue() {
    if (!_options.screenshotFrame || *_options.screenshotFrame != _framesShown || _screenshotWrite) {
        return;
    }
    // Reading the pixels must happen now, before the frame is shown; the file is written off the frame loop.
    Screenshot shot = Screenshot::ReadBackBuffer(ScreenWidth(), ScreenHeight());
    _screenshotWrite =
        // Without threads (the browser build) the file is written when it is waited for.
        std::async(InBrowser ? std::launch::deferred : std::launch::async,
                   [shot = std::move(shot), file = _options.screenshotFile] { return shot.WritePng(file); });
    if (App* app = App::TryCurrent()) {
        app->Quit();
    }
}

tl::expected<void, std::string> SdlPlatform::FinishScreenshot() {
    if (!_options.screenshotFrame) {
        return {};
    }
    if (!_screenshotWrite) {
        return tl::make_unexpected("the game ended before frame " +
                                   std::to_string(*_options.screenshotFrame) + ", so there is no screenshot");
    }
    auto written = _screenshotWrite->get();
    _screenshotWrite.reset();
    return written;
}

std::filesystem::path SdlPlatform::DefaultPersistentDataPath() const {
    const Sdl::SdlMemory<char> path(SDL_GetPrefPath("", "Korvane"));
    if (!path) {
        return IPlatform::DefaultPersistentDataPath();
    }
    // SDL ends the folder with a separator.
    return std::filesystem::path(path.get()).parent_path();
}

std::string SdlPlatform::SystemLanguage() const {
    const Sdl::SdlMemory<SDL_Locale> locales(SDL_GetPreferredLocales());
    if (!locales || !locales.get()->language) {
        return "Unknown";
    }
    const SDL_Locale& first = *locales.get();
    return std::string(SystemLanguageName(first.language, first.country ? first.country : ""));
}

bool SdlPlatform::IsInternetReachable() const {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        return false;
    }
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owned(interfaces, &freeifaddrs);
    for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
        const bool up = (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_RUNNING) != 0;
        const bool loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        const bool addressed = entry->ifa_addr && (entry->ifa_addr->sa_family == AF_INET ||
                                                   entry->ifa_addr->sa_family == AF_INET6);
        if (up && !loopback && addressed) {
            return true;
        }
    }
    return false;
}

bool SdlPlatform::OpenURL(std::string_view url) {
    if (!IsSafeToHandOver(url)) {
        Debug::LogWarning("Refusing to hand over a malformed link: " + std::string(url));
        return false;
    }
    if (SDL_OpenURL(std::string(url).c_str()) != 0) {
        Debug::LogWarning(std::string("Cannot open a link: ") + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace Engine
