/*
 * Ties one window's canvas group and root transform together, both fetched once in the
 * constructor, for a fade whose reported durations equal its tween times.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/UIManagement/UIWindows/Animations/IOpenCloseAnimation.h"

namespace Engine {
class CanvasGroup;
}

namespace UIManagement::UIWindows::Animations {

// Fades the window in and out on real time.
class AnimationFade final : public IOpenCloseAnimation {
public:
    // Seconds. The tween and OpenDuration share this value, so the layer's darken finishes
    // together with the window.
    static constexpr float OpenTime = 0.45F;
    static constexpr float CloseTime = 0.3F;

    explicit AnimationFade(Engine::Transform& transform);

    void AnimateOpen(std::function<void()> onComplete) override;
    void AnimateClose(std::function<void()> onComplete) override;
    [[nodiscard]] float OpenDuration() const override { return OpenTime; }
    [[nodiscard]] float CloseDuration() const override { return CloseTime; }

private:
    // The constructor adds this component when the window's object has none.
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
    Engine::Ref<Engine::Transform> _transform;
};

} // namespace UIManagement::UIWindows::Animations
