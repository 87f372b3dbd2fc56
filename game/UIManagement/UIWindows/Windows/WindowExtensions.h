#pragma once

namespace UIManagement::UIWindows::Windows {

class BaseWindow;

// The durations that a window's animation reports, which time the darken of its layer.
class WindowExtensions {
public:
    // Seconds of the window's opening; 0 when it has no animation.
    [[nodiscard]] static float OpenDuration(const BaseWindow& window);
    // Seconds of the window's closing; 0 when it has no animation.
    [[nodiscard]] static float CloseDuration(const BaseWindow& window);
};

} // namespace UIManagement::UIWindows::Windows
