/*
 * Shows the bank's content as text and a moving bar, and pays a full bank out as coins. SetButton
 * runs once from Start and again on each change event, so OpenBank does not refresh the display
 * itself. OnDisable ends the subscription and releases the animation helper.
 */
#include "game/UIManagement/GameWindows/PiggyBankWindow.h"

#include "engine/anim/Animator.h"
#include "engine/core/CompositeFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Services/AllServices.h"
#include "game/Services/AudioService/IAudioService.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"
#include "game/Services/PiggyBank/IPiggyBankService.h"
#include "game/Services/PiggyBank/PiggyBankService.h"
#include "game/Tools/Buttons/CustomButton.h"

#include <string>

namespace UIManagement::GameWindows {

using Services::PiggyBank::PiggyBankService;

void PiggyBankWindow::Start() {
    auto& services = Services::AllServices::Container();
    _piggyBankService = services.Single<Services::PiggyBank::IPiggyBankService>();
    _audioService = services.Single<Services::AudioService::IAudioService>();
    // The reference cast throws std::bad_cast if the user database is no IIncreaseCurrency, so
    // _currency is not null once this line has passed.
    _currency = &dynamic_cast<Services::DataManagementService::IIncreaseCurrency&>(
        services.Single<Services::DataManagementService::IGlobalDatabaseService>()->UserDatabase());
    _changed = _piggyBankService->OnPiggyBankChanged().Subscribe([this] { SetButton(); });
    openButton->Init().AddListener([this] { OpenBank(); });
    SetButton();
    // Without an animator the helper stays null and OpenBank skips its animation, but the bank
    // still pays out.
    if (animator) {
        _animationHelper = std::make_unique<Tools::Animations::AnimationHelper>(*animator);
        _idle = StartCoroutine(_animationHelper->PlayLoopedAnimation(std::string(IdleAnimation), IdleDelay));
    }
}

void PiggyBankWindow::SetButton() {
    const int content = _piggyBankService->GetBank();
    text->text = Engine::CompositeFormat::Format("{0}/{1}", content, PiggyBankService::Capacity).value_or("");
    openButton->SetInteractable(_piggyBankService->BankIsFilled());
    Engine::Image* bar = progressBar.Get();
    // A change during the one-second fill would otherwise leave two tweens writing the same
    // fillAmount. The new tween starts from wherever the bar stands.
    Engine::Tweens::Kill(*bar);
    // The target is divided as floats, because whole-number division would give 0 for any content
    // below the capacity. A half-full bank gives 0.5.
    Engine::Tweens::To([bar] { return bar->fillAmount; }, [bar](float fill) { bar->fillAmount = fill; },
                       static_cast<float>(content) / static_cast<float>(PiggyBankService::Capacity),
                       FillDuration, *bar);
}

// The bank's coins are paid before it is emptied, so that a press can never pay twice: the empty bank makes
// the button not interactable again.
void PiggyBankWindow::OpenBank() {
    // Checked here as well as through the button's state, so a call while the bank is not full
    // pays nothing.
    if (!_piggyBankService->BankIsFilled()) {
        return;
    }
    if (_animationHelper) {
        // The idle loop has to end first, or it would play again over the opening animation.
        StopCoroutine(_idle);
        StopCoroutine(_opened);
        _opened = StartCoroutine(_animationHelper->PlayOneShot(std::string(OpenedAnimation), {}));
    }
    _audioService->Play(Services::AudioService::SoundName::PiggyBankOpen);
    // The amount is read from the bank itself, so this must come before ResetBank.
    _currency->IncreaseCoins(_piggyBankService->GetBank());
    _piggyBankService->ResetBank();
}

void PiggyBankWindow::OnDisable() {
    if (_animationHelper) {
        _animationHelper->Release();
    }
    // The callback captures this window as a plain pointer, so it must not outlive the window.
    _changed.Reset();
}

} // namespace UIManagement::GameWindows
