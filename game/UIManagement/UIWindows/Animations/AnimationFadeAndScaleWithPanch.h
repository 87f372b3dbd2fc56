#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "game/UIManagement/UIWindows/Animations/IOpenCloseAnimation.h"

namespace Engine {
class CanvasGroup;
}

namespace UIManagement::UIWindows::Animations {

// Grows the window with a little punch at the end while it fades in; shrinks and fades it out. Runs on game
// time, so it stands still while the game is paused. A closing stops an opening that still runs.
class AnimationFadeAndScaleWithPanch final : public IOpenCloseAnimation {
public:
    static constexpr float OpenTime = 0.5F;
    static constexpr float CloseTime = 0.25F;
    static constexpr float PunchTime = 0.25F;
    static constexpr float SmallScale = 0.05F;
    static constexpr float Punch = 0.1F;

    explicit AnimationFadeAndScaleWithPanch(Engine::Transform& transform);

    void AnimateOpen(std::function<void()> onComplete) override;
    void AnimateClose(std::function<void()> onComplete) override;
    [[nodiscard]] float OpenDuration() const override { return OpenTime; }
    [[nodiscard]] float CloseDuration() const override { return CloseTime; }

private:
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
    Engine::Ref<Engine::Transform> _transform;
    Engine::Sequence mySq;
};

} // namespace UIManagement::UIWindows::Animations
