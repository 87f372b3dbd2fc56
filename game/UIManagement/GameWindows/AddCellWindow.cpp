#include "game/UIManagement/GameWindows/AddCellWindow.h"

#include "game/Services/AllServices.h"
#include "game/Tools/Buttons/CustomButton.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"

namespace UIManagement::GameWindows {

void AddCellWindow::Start() {
    _holder = _services->Single<Services::ModelHoldersService::IHolder>();
    _globalAdService = _services->Single<Ads::IGlobalAdService>();
    _extraCellService = _services->Single<Services::ExtraCellService::IExtraCellService>();
    if (adsBtn) {
        adsBtn->Init().AddListener([this] { ShowAdvert(); });
    }
}

// The reward can come after the window has gone (the advert covers it meanwhile): it was earned all the
// same, so the cell opens, and only a window still there is closed.
void AddCellWindow::ShowAdvert() {
    const Engine::Ref<AddCellWindow> self(*this);
    _globalAdService->ShowRewarded(
        [self, holder = _holder, extraCell = _extraCellService, windows = _windowsService] {
            extraCell->OpenExtraCellForAd();
            if (self) {
                windows->CloseWindow(*self, {});
            }
            holder->OpenExtraCell();
        });
}

} // namespace UIManagement::GameWindows
