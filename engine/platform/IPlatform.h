#pragma once

#include "engine/input/Input.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// What the platform reported since the last frame.
struct PlatformEvents {
    bool quitRequested = false;
    std::vector<bool> focusChanges; // in the order they happened; true = gained
    struct Key {
        KeyCode key;
        bool pressed;
    };
    std::vector<Key> keys; // in the order they happened
    // The primary pointer: where it is (pixels, bottom-left origin) and its buttons, in order.
    std::optional<Vector2> pointerPosition;
    struct Button {
        int button;
        bool pressed;
    };
    std::vector<Button> buttons;
    std::optional<std::vector<Touch>> touches; // the fingers now down, on a device with a touch screen
    std::optional<Vector3> acceleration;
    // Mouse-wheel notches turned since the last frame; positive y scrolls up (away from the player).
    Vector2 scroll{0.0F};
};

// The seam between the engine and the machine: a real window (SDL) or none (headless).
class IPlatform {
public:
    virtual ~IPlatform() = default;

    [[nodiscard]] virtual bool IsHeadless() const = 0;
    virtual void PollEvents(PlatformEvents& events) = 0;
    // How long the frame that begins now lasts, in real seconds.
    virtual double NextFrameDelta() = 0;
    // Draws the frame (nothing headless).
    virtual void Render() {}
    // Shows the frame and keeps the frame rate.
    virtual void EndFrame(int /*targetFrameRate*/) {}

    // The size of the game's view in pixels (the window's drawable area).
    [[nodiscard]] virtual int ScreenWidth() const { return 540; }
    [[nodiscard]] virtual int ScreenHeight() const { return 960; }

    // Where the game keeps its files when no folder is given.
    [[nodiscard]] virtual std::filesystem::path DefaultPersistentDataPath() const;
    // The system language, named as the game names languages ("English", "Russian", ...).
    [[nodiscard]] virtual std::string SystemLanguage() const { return "English"; }
    [[nodiscard]] virtual bool IsInternetReachable() const { return false; }
    // Opens a link with the system; only web and mail links are ever opened.
    virtual bool OpenURL(std::string_view /*url*/) { return false; }
};

} // namespace Engine
