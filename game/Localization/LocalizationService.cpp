/*
 * Keeps the texts of one language in memory and answers lookups by key. Awake picks the language
 * and hands it to ChangeLocalization, which loads the table, stores the name in PlayerPrefs and
 * then raises OnChangeLocalization. Lookups before that find no loaded table.
 */
#include "game/Localization/LocalizationService.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "game/Localization/CSVReader.h"
#include "game/Localization/LanguageSelection.h"

#include <optional>

namespace Localization {

namespace {

std::string TablePath(std::string_view name) {
    std::string path(LocalizationService::LocalizationPath);
    path += name;
    return path;
}

} // namespace

void LocalizationService::Awake() {
    const std::optional<std::string> stored =
        Engine::PlayerPrefs::HasKey(PreferenceKey)
            ? std::optional<std::string>(Engine::PlayerPrefs::GetString(PreferenceKey))
            : std::nullopt;
    // ChangeLocalization stores the name it ends up with, so from the next start on the stored
    // name decides and not the device's language.
    ChangeLocalization(ChooseLanguage(stored, Engine::Application::SystemLanguage(), &HasTable));
}

void LocalizationService::ChangeLocalization(std::string_view name) {
    _localization = name;
    // The comparison avoids loading the default table a second time when it is the one that
    // failed.
    if (!LoadTable() && _localization != DefaultLocalizationName) {
        _localization = DefaultLocalizationName;
        LoadTable();
    }
    SetLocalization(_localization);
    // Raised last, so listeners that ask for texts get those of the new table.
    OnChangeLocalization.Raise();
}

void LocalizationService::LoadDefault() {
    ChangeLocalization(DefaultLocalizationName);
}

bool LocalizationService::LoadTable() {
    // Cleared before loading, so a failed load leaves no texts of the previous language behind.
    _localizationLibrary.clear();
    const auto asset = Engine::Resources::Load<Engine::TextAsset>(TablePath(_localization));
    if (!asset) {
        std::string message = "No localization table for ";
        message += _localization;
        Engine::Debug::LogWarning(message);
        return false;
    }
    const CSVReader::Grid grid = CSVReader::SplitCsvGrid(asset->Text());
    for (std::size_t i = 1; i < grid.size(); ++i) { // the first line is the header
        const std::vector<std::string>& line = grid[i];
        // A row without a translation is skipped, so its key shows the error marker and not a
        // blank.
        if (line.size() < 2 || line[0].empty() || line[1].empty()) {
            continue;
        }
        // try_emplace keeps the first text of a repeated key; the later one is only logged.
        if (!_localizationLibrary.try_emplace(line[0], line[1]).second) {
            std::string message = "Key ";
            message += line[0];
            message += " already exist";
            Engine::Debug::Log(message);
        }
    }
    return true;
}

std::string LocalizationService::GetTextByKey(std::string_view key) const {
    if (key.empty()) {
        return std::string(EmptyKeyText);
    }
    const auto found = _localizationLibrary.find(key);
    return found != _localizationLibrary.end() ? found->second : MissingKeyText(key);
}

std::string LocalizationService::MissingKeyText(std::string_view key) {
    std::string text = "[ERROR KEY ";
    text += key;
    text += ']';
    return text;
}

// Without a stored choice this is the device's language by its table name, whether or not a table
// exists.
std::string LocalizationService::GetLocalization() {
    if (Engine::PlayerPrefs::HasKey(PreferenceKey)) {
        return Engine::PlayerPrefs::GetString(PreferenceKey);
    }
    return std::string(TableNameOfSystemLanguage(Engine::Application::SystemLanguage()));
}

void LocalizationService::SetLocalization(std::string_view name) {
    Engine::PlayerPrefs::SetString(PreferenceKey, name);
}

bool LocalizationService::HasTable(std::string_view name) {
    return Engine::Resources::Load<Engine::TextAsset>(TablePath(name)) != nullptr;
}

} // namespace Localization
