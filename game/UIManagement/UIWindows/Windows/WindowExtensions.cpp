/*
 * Reads the opening and closing times from a window's animation object, giving 0 without one, so
 * callers need no null test of their own.
 */
#include "game/UIManagement/UIWindows/Windows/WindowExtensions.h"

#include "game/UIManagement/UIWindows/Windows/BaseWindow.h"

namespace UIManagement::UIWindows::Windows {

float WindowExtensions::OpenDuration(const BaseWindow& window) {
    return window.Animation() ? window.Animation()->OpenDuration() : 0.0F;
}

float WindowExtensions::CloseDuration(const BaseWindow& window) {
    return window.Animation() ? window.Animation()->CloseDuration() : 0.0F;
}

} // namespace UIManagement::UIWindows::Windows
