/*
 * Loads the spreadsheet settings from a JSON file and checks them. FromFile goes from file text to
 * JSON object to single fields, each taken through OptionalText, and returns at the first problem
 * with an error that names the file. The two addresses may stay unset, while the sheet id and the
 * key file path must be present and not empty.
 */
#include "game/GoogleSheets/Api/GoogleSheetsSettings.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace GoogleSheets::Api {

namespace {

ImportError Error(const std::filesystem::path& path, std::string_view reason) {
    return ImportError::At(path.string(), reason);
}

// A text field: absent is nothing, present must be a text.
tl::expected<std::optional<std::string>, ImportError>
OptionalText(const nlohmann::json& settings, const std::filesystem::path& path, const char* field) {
    // The result has two layers: the outer one fails on a wrong type, the inner one is empty when
    // the field is absent. A JSON null counts as present, so it fails.
    const auto found = settings.find(field);
    if (found == settings.end()) {
        return std::nullopt;
    }
    if (!found->is_string()) {
        std::string reason = "the field '";
        reason += field;
        reason += "' must be a text";
        return tl::unexpected(Error(path, reason));
    }
    return found->get<std::string>();
}

} // namespace

tl::expected<GoogleSheetsSettings, ImportError>
GoogleSheetsSettings::FromFile(const std::filesystem::path& path) {
    const auto text = Engine::ReadTextFile(path);
    if (!text) {
        Engine::Debug::LogError("Cant find GoogleSheetsSettings");
        return tl::unexpected(Error(path, "cannot read the spreadsheet settings file"));
    }
    // With exceptions turned off, broken JSON yields a discarded value, which is not an object, so
    // the check below catches bad syntax as well as a wrong top-level type.
    const nlohmann::json settings = nlohmann::json::parse(*text, nullptr, false);
    if (!settings.is_object()) {
        return tl::unexpected(Error(path, "the spreadsheet settings are not a JSON object"));
    }

    GoogleSheetsSettings loaded;
    for (const auto& [field, target] :
         {std::pair{"apiBaseUrl", &loaded.apiBaseUrl}, std::pair{"tokenUri", &loaded.tokenUri}}) {
        auto value = OptionalText(settings, path, field);
        if (!value) {
            return tl::unexpected(value.error());
        }
        *target = std::move(*value);
    }
    const auto sheetID = OptionalText(settings, path, "sheetID");
    const auto clientSecrets = OptionalText(settings, path, "clientSecrets");
    if (!sheetID || !clientSecrets) {
        return tl::unexpected(sheetID ? clientSecrets.error() : sheetID.error());
    }
    // An absent field and an empty text are treated alike. Passing this check is what makes the
    // double dereferences below valid.
    if (sheetID->value_or("").empty() || clientSecrets->value_or("").empty()) {
        Engine::Debug::LogError("GoogleSheetsSettings filds are empty!");
        return tl::unexpected(
            Error(path, "'sheetID' and 'clientSecrets' (the service-account key file) must both be given"));
    }
    loaded.sheetID = **sheetID;
    // The path operator drops its left side when the right one is absolute, so an absolute key
    // path is kept as given.
    loaded.clientSecrets = path.parent_path() / **clientSecrets;
    Engine::Debug::Log("GoogleSheetsSettings is set");
    return loaded;
}

} // namespace GoogleSheets::Api
