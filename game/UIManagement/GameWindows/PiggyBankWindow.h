#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Services/ServicePtr.h"
#include "game/Tools/Animations/AnimationHelper.h"
#include "game/UIManagement/UIWindows/Windows/Window.h"

#include <memory>
#include <string_view>

namespace Engine {
class Animator;
class Image;
class Text;
} // namespace Engine
namespace Services::AudioService {
class IAudioService;
}
namespace Services::DataManagementService {
class IIncreaseCurrency;
}
namespace Services::PiggyBank {
class IPiggyBankService;
}
namespace Tools::Buttons {
class CustomButton;
}

namespace UIManagement::GameWindows {

// The piggy bank's fill against its capacity. Only a full bank opens: the piggy breaks, its coins go to the
// player's coins and the bank starts again from nothing.
class PiggyBankWindow final : public UIWindows::Windows::Window {
public:
    static constexpr std::string_view FullName = "UIManagement.GameWindows.PiggyBankWindow";
    static constexpr std::string_view IdleAnimation = "Piggy_idle";
    static constexpr std::string_view OpenedAnimation = "Piggy_opened";
    static constexpr float IdleDelay = 10.0F;
    static constexpr float FillDuration = 1.0F;

    Engine::Ref<Tools::Buttons::CustomButton> openButton;
    Engine::Ref<Engine::Image> progressBar;
    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::Animator> animator;

    // Shows the content and lets the open button be pressed only while the bank is full.
    void SetButton();

protected:
    void Start() override;
    void OnDisable() override;

private:
    void OpenBank();

    std::unique_ptr<Tools::Animations::AnimationHelper> _animationHelper;
    Services::ServicePtr<Services::PiggyBank::IPiggyBankService> _piggyBankService;
    Services::ServicePtr<Services::AudioService::IAudioService> _audioService;
    Services::DataManagementService::IIncreaseCurrency* _currency = nullptr;
    Engine::Subscription _changed;
    Engine::CoroutineHandle _idle;
    Engine::CoroutineHandle _opened;
};

} // namespace UIManagement::GameWindows
