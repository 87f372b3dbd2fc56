/*
 * Reads the house ad settings from JSON and adjusts them to a mode. Parse starts from the defaults
 * and lets each key replace one value: an absent key is passed over in silence, and a bad one logs
 * a warning and keeps the default, so one mistake does not cost the rest. Apply belongs after
 * Parse, because it overrides loaded rates and Slow reads the loaded slowLoadLatency.
 */
#include "engine/services/ads/HouseAdNetworkSettings.h"

#include "engine/core/Log.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace Engine::AdNetwork {

namespace {

// ParseHouseAdsMode and ToString both search this table, but HouseAdsModeNames spells the names
// out again, so a new mode must be added there and in Apply too.
constexpr std::array<std::pair<HouseAdsMode, std::string_view>, 4> ModeNames{{
    {HouseAdsMode::Fill, "fill"},
    {HouseAdsMode::NoFill, "nofill"},
    {HouseAdsMode::Slow, "slow"},
    {HouseAdsMode::Fail, "fail"},
}};

// Longer than any advert's wait would make sense: a typo such as 3000 is caught here.
constexpr double LongestSeconds = 600.0;

struct NumberField {
    std::string_view key;
    double HouseAdNetworkSettings::*field;
    double highest;
};

constexpr std::array<NumberField, 9> NumberFields{{
    {"fillRate", &HouseAdNetworkSettings::fillRate, 1.0},
    {"loadLatencySeconds", &HouseAdNetworkSettings::loadLatency, LongestSeconds},
    {"slowLoadLatencySeconds", &HouseAdNetworkSettings::slowLoadLatency, LongestSeconds},
    {"loadFailureRate", &HouseAdNetworkSettings::loadFailureRate, 1.0},
    {"presentFailureRate", &HouseAdNetworkSettings::presentFailureRate, 1.0},
    {"initializationLatencySeconds", &HouseAdNetworkSettings::initializationLatency, LongestSeconds},
    {"interstitialCloseDelaySeconds", &HouseAdNetworkSettings::interstitialCloseDelay, LongestSeconds},
    {"rewardedCloseDelaySeconds", &HouseAdNetworkSettings::rewardedCloseDelay, LongestSeconds},
    {"rewardedDurationSeconds", &HouseAdNetworkSettings::rewardedDuration, LongestSeconds},
}};

// JSON text keeps the message short: 600 gives "600.0", where std::to_string gives "600.000000".
std::string Number(double value) {
    nlohmann::json text = value;
    return text.dump();
}

void ReadNumber(const nlohmann::json& document, const NumberField& field, HouseAdNetworkSettings& settings,
                std::string_view source) {
    const auto found = document.find(field.key);
    if (found == document.end()) {
        return;
    }
    double& target = settings.*field.field;
    // The type is tested first because get<double> throws on a string or an object. Whole numbers
    // are accepted too, and the bounds are inclusive: a fillRate of 1 passes, 1.5 does not.
    if (found->is_number() && found->get<double>() >= 0.0 && found->get<double>() <= field.highest) {
        target = found->get<double>();
        return;
    }
    Debug::LogWarning(std::string(source) + ": \"" + std::string(field.key) +
                      "\" must be a number from 0 to " + Number(field.highest) +
                      "; the house ad network uses " + Number(target));
}

void ReadSeed(const nlohmann::json& document, HouseAdNetworkSettings& settings, std::string_view source) {
    const auto found = document.find("seed");
    if (found == document.end()) {
        return;
    }
    // Compared in 64 bits before narrowing, since 4294967296 would otherwise become 0. Both -1 and
    // 7.0 are refused, as the JSON library holds them as signed and floating-point numbers.
    if (found->is_number_unsigned() && found->get<std::uint64_t>() <= UINT32_MAX) {
        settings.seed = found->get<std::uint32_t>();
        return;
    }
    Debug::LogWarning(std::string(source) +
                      ": \"seed\" must be a whole number from 0 to 4294967295; the house ad network uses " +
                      std::to_string(settings.seed));
}

} // namespace

std::optional<HouseAdsMode> ParseHouseAdsMode(std::string_view text) {
    for (const auto& [mode, name] : ModeNames) {
        if (name == text) {
            return mode;
        }
    }
    return std::nullopt;
}

std::string_view ToString(HouseAdsMode mode) {
    for (const auto& [member, name] : ModeNames) {
        if (member == mode) {
            return name;
        }
    }
    return {};
}

std::string_view HouseAdsModeNames() {
    return "fill|nofill|slow|fail";
}

HouseAdNetworkSettings HouseAdNetworkSettings::Parse(std::string_view json, std::string_view source) {
    HouseAdNetworkSettings settings;
    // The false turns exceptions off: broken text yields a discarded value, which is no object, so
    // the check below catches syntax errors as well.
    const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (!document.is_object()) {
        Debug::LogError(std::string(source) +
                        " is damaged (not a JSON object); the house ad network uses its defaults");
        return settings;
    }
    for (const NumberField& field : NumberFields) {
        ReadNumber(document, field, settings, source);
    }
    ReadSeed(document, settings, source);
    return settings;
}

void HouseAdNetworkSettings::Apply(HouseAdsMode mode) {
    switch (mode) {
    case HouseAdsMode::Fill:
        fillRate = 1.0;
        loadFailureRate = 0.0;
        presentFailureRate = 0.0;
        break;
    case HouseAdsMode::NoFill:
        fillRate = 0.0;
        break;
    case HouseAdsMode::Slow:
        fillRate = 1.0;
        loadFailureRate = 0.0;
        // Replaces the normal latency, and no other mode puts it back, so a change of mode has to
        // start from freshly loaded settings.
        loadLatency = slowLoadLatency;
        break;
    case HouseAdsMode::Fail:
        fillRate = 1.0;
        loadFailureRate = 0.0;
        // Fail is about showing: the load is made to succeed so that StartShow gets as far as
        // DecidePresentFails, which then returns true.
        presentFailureRate = 1.0;
        break;
    }
}

} // namespace Engine::AdNetwork
