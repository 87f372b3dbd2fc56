/*
 * Wires the two answers of the quit question at start: yes ends the application, no closes the
 * topmost window with a zero invoke delay.
 */
#include "game/UIManagement/GameWindows/ExitGameWindow.h"

#include "engine/app/Application.h"
#include "game/Tools/Buttons/CustomButton.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"

namespace UIManagement::GameWindows {

void ExitGameWindow::Start() {
    yesBtn->Init().AddListener([] { Engine::Application::Quit(); });
    noBtn->Init().AddListener([this] { _windowsService->CloseTopmostWindow({}); }).SetInvokeDelay(0.0F);
}

} // namespace UIManagement::GameWindows
