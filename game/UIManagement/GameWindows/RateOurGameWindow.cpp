#include "game/UIManagement/GameWindows/RateOurGameWindow.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/Tools/Buttons/CustomButton.h"
#include "game/Tools/Velnor.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"

#include <string>

namespace UIManagement::GameWindows {

void RateOurGameWindow::OnOpening() {
    rateUs->Init().AddListener([] { Tools::Velnor::SettingApi::RateUs(); }).SetInvokeDelay(0.0F);
    // Ignored while the window opens (input is locked then), so the request stays open.
    _windowsService->CloseTopmostWindow({});
}

// The window service keeps the opening record under the class's full name.
void RateOurGameWindow::OnBackClick() {
    Engine::PlayerPrefs::DeleteKey(std::string(FullName));
    Window::OnBackClick();
}

} // namespace UIManagement::GameWindows
