#pragma once

#include <functional>

namespace UIManagement::UIWindows::Animations {

// A window's opening and closing animation, bound to the window's root transform. The window service
// fades the layer's darken over the reported durations, which need not be the length of the tweens.
class IOpenCloseAnimation {
public:
    virtual ~IOpenCloseAnimation() = default;

    // Plays the opening; onComplete (may be empty) runs when it has finished.
    virtual void AnimateOpen(std::function<void()> onComplete) = 0;
    // Plays the closing; onComplete (may be empty) runs when it has finished.
    virtual void AnimateClose(std::function<void()> onComplete) = 0;
    // Seconds that the opening counts as taking.
    [[nodiscard]] virtual float OpenDuration() const = 0;
    // Seconds that the closing counts as taking.
    [[nodiscard]] virtual float CloseDuration() const = 0;
};

} // namespace UIManagement::UIWindows::Animations
