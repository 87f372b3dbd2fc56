#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/UIManagement/UIWindows/Animations/IOpenCloseAnimation.h"

namespace Engine {
class CanvasGroup;
}

namespace UIManagement::UIWindows::Animations {

// Grows the window from nothing while it fades in, and shrinks it away while it fades out, on real time.
class AnimationFadeAndScale final : public IOpenCloseAnimation {
public:
    static constexpr float OpenTime = 0.5F;
    static constexpr float CloseTime = 0.25F;

    explicit AnimationFadeAndScale(Engine::Transform& transform);

    void AnimateOpen(std::function<void()> onComplete) override;
    void AnimateClose(std::function<void()> onComplete) override;
    [[nodiscard]] float OpenDuration() const override { return OpenTime; }
    [[nodiscard]] float CloseDuration() const override { return CloseTime; }

private:
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
    Engine::Ref<Engine::Transform> _transform;
};

} // namespace UIManagement::UIWindows::Animations
