#include "game/UIManagement/GameWindows/ErrorWindow.h"

#include "engine/app/Application.h"
#include "engine/ui/Text.h"
#include "game/Localization/LocalizationService.h"
#include "game/Localization/StringExtension.h"
#include "game/Tools/Buttons/CustomButton.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"

#include <array>

namespace UIManagement::GameWindows {

namespace {

// The start-up errors have no rows in the translation table, which is full; their texts live here, one
// entry per language the game has, and a language without one reads the first.
struct BuiltInTexts {
    ErrorType type;
    std::string_view language;
    std::string_view title;
    std::string_view text;
    std::string_view button;
};
constexpr std::array<BuiltInTexts, 4> StartUpTexts{{
    {ErrorType::BROKEN_INSTALL, "English", "Game files damaged",
     "Some of the game's files are missing or damaged. Please reinstall the game.", "Close game"},
    {ErrorType::BROKEN_INSTALL, "Russian", "Файлы игры повреждены",
     "Некоторые файлы игры отсутствуют или повреждены. Переустановите игру.", "Закрыть игру"},
    {ErrorType::START_FAILED, "English", "Start-up failed",
     "Part of the game could not start. Please start it again or reinstall it.", "Close game"},
    {ErrorType::START_FAILED, "Russian", "Ошибка запуска",
     "Часть игры не запустилась. Запустите игру снова или переустановите её.", "Закрыть игру"},
}};

ErrorWindow::Texts BuiltIn(ErrorType errorType, std::string_view language) {
    const BuiltInTexts* chosen = nullptr;
    for (const BuiltInTexts& entry : StartUpTexts) {
        if (entry.type == errorType && (!chosen || entry.language == language)) {
            chosen = &entry;
        }
    }
    return {std::string(chosen->title), std::string(chosen->text), std::string(chosen->button)};
}

ErrorWindow::Texts Translated(std::string_view title, std::string_view text) {
    using Localization::StringExtension;
    return {StringExtension::Translate(title), StringExtension::Translate(text),
            StringExtension::Translate("buttonOk")};
}

} // namespace

ErrorWindow::Texts ErrorWindow::TextsOf(ErrorType errorType) {
    switch (errorType) {
    case ErrorType::NO_VIDEO:
        return Translated("errorWindowTitle_NoVideo", "errorWindowText_NoVideo");
    case ErrorType::BROKEN_INSTALL:
    case ErrorType::START_FAILED: {
        const auto* localization = Localization::LocalizationService::Instance();
        return BuiltIn(errorType, localization ? std::string_view(localization->CurrentLocalization())
                                               : Localization::LocalizationService::DefaultLocalizationName);
    }
    case ErrorType::NO_INTERNET:
        break;
    }
    return Translated("errorWindowTitle_NoInet", "errorWindowText_NoInet");
}

void ErrorWindow::OnOpening(ErrorType errorType) {
    _errorType = errorType;
    Texts texts = TextsOf(errorType);
    titleText->text = std::move(texts.title);
    text->text = std::move(texts.text);
    okButton->SetText(std::move(texts.button));
    okButton->Init().AddListener([this] { Answer(); });
}

void ErrorWindow::OnBackClick() {
    Answer();
}

// After a start-up error there is no game behind the window: the answer closes the game, which saves what
// there is to save as any quit does.
void ErrorWindow::Answer() {
    if (EndsTheGame(_errorType)) {
        Engine::Application::Quit();
    } else {
        _windowsService->CloseTopmostWindow({});
    }
}

} // namespace UIManagement::GameWindows
