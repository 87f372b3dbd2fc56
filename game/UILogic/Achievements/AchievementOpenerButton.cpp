/*
 * Drives the button that opens the achievements window and the mark on it. Start puts the mark at
 * rest, applies the service's present answer, then passes later events to the same SetActiveMark.
 * Scale and active flag change together there: active before growing, inactive only after
 * shrinking.
 */
#include "game/UILogic/Achievements/AchievementOpenerButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/Services/AchievementsService/IAchievementsService.h"
#include "game/Services/AllServices.h"
#include "game/Tools/Buttons/CustomButton.h"
#include "game/UIManagement/GameWindows/AchievementWindow.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"

namespace UILogic {

void AchievementOpenerButton::Start() {
    auto& services = Services::AllServices::Container();
    _windowsService = services.Single<UIManagement::UIWindows::IWindowsService>();
    _achievementService = services.Single<Services::AchievementsService::IAchievementsService>();
    // From zero scale and inactive, a mark that is due at once still grows in instead of standing
    // there already.
    mark->SetLocalScale(Engine::Vector3(0.0F));
    mark->GetGameObject().SetActive(false);
    SetActiveMark(_achievementService->IsReadyToClaim());
    _showMark = _achievementService->OnShowMark().Subscribe([this](bool value) { SetActiveMark(value); });
    button->Init().AddListener(
        [this] { _windowsService->OpenInCurrentLayer<UIManagement::GameWindows::AchievementWindow>(); });
}

void AchievementOpenerButton::SetActiveMark(bool value) {
    if (!mark) {
        return;
    }
    // Without this, a shrink still running could finish after a new show and deactivate the mark.
    Engine::DOKill(*mark);
    // Shrunk away, the mark is also inactive, so that whoever looks for it can tell it is not shown.
    const Engine::Ref<Engine::GameObject> object = mark->GetGameObject();
    if (value) {
        object->SetActive(true);
        Engine::DOScale(*mark, 1.0F, MarkDuration);
        return;
    }
    Engine::DOScale(*mark, 0.0F, MarkDuration).OnComplete([object] {
        if (object) {
            object->SetActive(false);
        }
    });
}

void AchievementOpenerButton::OnDestroy() {
    // The handler is dropped first, so no event can start a new tween after the kill below.
    _showMark.Reset();
    if (mark) {
        Engine::DOKill(*mark);
    }
}

} // namespace UILogic
