#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/UIManagement/UIWindows/Animations/IOpenCloseAnimation.h"

namespace UIManagement::UIWindows::Animations {

// Drops the window in from above and out downwards, on real time. The closing slide runs longer than the
// duration it reports.
class AnimationTranslateFromTopToDown final : public IOpenCloseAnimation {
public:
    static constexpr float OpenTime = 0.35F;
    static constexpr float CloseTime = 0.25F;
    static constexpr float SlideTime = 0.35F;

    explicit AnimationTranslateFromTopToDown(Engine::Transform& transform) : _transform(transform) {}

    void AnimateOpen(std::function<void()> onComplete) override;
    void AnimateClose(std::function<void()> onComplete) override;
    [[nodiscard]] float OpenDuration() const override { return OpenTime; }
    [[nodiscard]] float CloseDuration() const override { return CloseTime; }

private:
    Engine::Ref<Engine::Transform> _transform;
};

} // namespace UIManagement::UIWindows::Animations
