#include "game/UIManagement/GameWindows/ErrorWindow.h"

#include "engine/ui/Text.h"
#include "game/Localization/StringExtension.h"
#include "game/Tools/Buttons/CustomButton.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"

namespace UIManagement::GameWindows {

ErrorWindow::Keys ErrorWindow::KeysOf(ErrorType errorType) {
    if (errorType == ErrorType::NO_VIDEO) {
        return {"errorWindowTitle_NoVideo", "errorWindowText_NoVideo"};
    }
    return {"errorWindowTitle_NoInet", "errorWindowText_NoInet"};
}

void ErrorWindow::OnOpening(ErrorType errorType) {
    const Keys keys = KeysOf(errorType);
    titleText->text = Localization::StringExtension::Translate(keys.title);
    text->text = Localization::StringExtension::Translate(keys.text);
    okButton->Init().AddListener([this] { _windowsService->CloseTopmostWindow({}); });
}

} // namespace UIManagement::GameWindows
