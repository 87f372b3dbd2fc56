#pragma once

#include "engine/core/Event.h"
#include "game/Tools/SceneSingleton.h"

#include <map>
#include <string>
#include <string_view>

namespace Localization {

// The translations of the current language, the player's choice of language and the notification
// that text elements follow when it changes. One persistent instance, made on first use.
class LocalizationService : public Tools::SceneSingleton<LocalizationService> {
public:
    static constexpr std::string_view DefaultLocalizationName = "English";
    static constexpr std::string_view LocalizationPath = "Localization/";
    static constexpr std::string_view PreferenceKey = "localization";
    static constexpr std::string_view EmptyKeyText = "[EMPTY]";

    // Raised after every change of language, once the new table is loaded.
    Engine::Event<> OnChangeLocalization;

    [[nodiscard]] const std::string& CurrentLocalization() const { return _localization; }
    // Loads the language's table (English when it has none), stores the choice and notifies.
    void ChangeLocalization(std::string_view name);
    void LoadDefault();

    // "[EMPTY]" for an empty key, "[ERROR KEY <key>]" for a key the table lacks.
    [[nodiscard]] std::string GetTextByKey(std::string_view key) const;
    [[nodiscard]] static std::string MissingKeyText(std::string_view key);

    // The stored choice, else the device's language.
    [[nodiscard]] static std::string GetLocalization();
    static void SetLocalization(std::string_view name);
    [[nodiscard]] static bool HasTable(std::string_view name);

protected:
    void Awake() override;

private:
    // False when the language has no table; the library is then empty.
    bool LoadTable();

    std::string _localization;
    std::map<std::string, std::string, std::less<>> _localizationLibrary;
};

} // namespace Localization
