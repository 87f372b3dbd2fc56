#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Services/ServicePtr.h"
#include "game/Tools/Animations/AnimationHelper.h"
#include "game/Tools/Buttons/CustomButton.h"

#include <memory>
#include <string_view>

namespace Engine {
class Animator;
}
namespace Services::PiggyBank {
class IPiggyBankService;
}

namespace UILogic {

// The small piggy of the lobby and the level's HUD with the bank's content on its label. It idles every few
// seconds and swallows a coin whenever the content changes. Whoever places it wires its press.
class PiggyBankButton final : public Tools::Buttons::CustomButton {
public:
    static constexpr std::string_view IdleAnimation = "Piggy-small-idle";
    static constexpr std::string_view CoinAnimation = "Piggy_coin";
    static constexpr float IdleDelay = 5.0F;

    Engine::Ref<Engine::Animator> animator;

    void PlayAnim();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowContent();
    void PlayIdle();

    Services::ServicePtr<Services::PiggyBank::IPiggyBankService> _piggyService;
    std::unique_ptr<Tools::Animations::AnimationHelper> _animationHelper;
    Engine::Subscription _changed;
    Engine::CoroutineHandle _idle;
    Engine::CoroutineHandle _playing;
};

} // namespace UILogic
