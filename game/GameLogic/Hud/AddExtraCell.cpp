/*
 * Keeps the HUD's picture, button and countdown in step with the extra cell service. Construct
 * fetches the service and shows the current state, Start adds the button listener and subscribes
 * to later changes, and both end in ShowCell and ShowTimer. Construct has to come first, because
 * Start uses the service it stored.
 */
#include "game/GameLogic/Hud/AddExtraCell.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Services/AllServices.h"
#include "game/Tools/Buttons/CustomButton.h"
#include "game/UIManagement/GameWindows/AddCellWindow.h"

namespace GameLogic {

void AddExtraCell::Construct(Services::ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService) {
    _windowsService = windowsService;
    _extraCellService =
        Services::AllServices::Container().Single<Services::ExtraCellService::IExtraCellService>();
    _extraCellService->SetTimerText(timerText);
    const bool isOpen = _extraCellService->IsOpenExtraCell();
    ShowCell(isOpen);
    ShowTimer(isOpen);
}

// The level start that follows the HUD checks the cell again; the control shows that check's answer even
// when it came before this first frame.
void AddExtraCell::Start() {
    if (addCellBtn) {
        addCellBtn->Init().AddListener(
            [this] { _windowsService->OpenInCurrentLayer<UIManagement::GameWindows::AddCellWindow>(); });
    }
    _openedExtraCell =
        _extraCellService->OnOpenedExtraCell().Subscribe([this](bool isOpen) { ShowCell(isOpen); });
    _timerActive =
        _extraCellService->OnTimerActive().Subscribe([this](bool isActive) { ShowTimer(isActive); });
    // Read after subscribing, so no change can fall between the reading and the first
    // notification.
    const bool isOpen = _extraCellService->IsOpenExtraCell();
    ShowCell(isOpen);
    ShowTimer(isOpen);
}

// An open cell hides the invitation and the button together; each part is optional and skipped
// when unset.
void AddExtraCell::ShowCell(bool isOpen) {
    if (animationGO) {
        animationGO->SetActive(!isOpen);
    }
    if (addCellBtn) {
        addCellBtn->GetGameObject().SetActive(!isOpen);
    }
    if (currentCellsImage) {
        currentCellsImage->sprite = isOpen ? openedCells : closeCell;
    }
}

// Apart from ShowCell because the service reports the timer through its own event.
void AddExtraCell::ShowTimer(bool isActive) {
    if (timerGO) {
        timerGO->SetActive(isActive);
    }
}

} // namespace GameLogic
