/*
 * Reads the advert configuration from JSON into an object whose members already hold usable
 * defaults. Parse gives each key to a small reader that overwrites its target only when the value
 * is of the right kind, so a bad entry costs no more than itself. A missing key is passed over in
 * silence, while a wrong kind is logged with the source's name. The test-device text is loaded
 * during parsing but split into identifiers on each call of TestDevicesIDs.
 */
#include "game/Ads/Admob/AdmobAdsConfig.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <nlohmann/json.hpp>

namespace Ads {

namespace {

using Engine::Debug;

// Trims both ends. The backward search stops at first, so a text of nothing but spaces gives an
// empty result instead of running past the start. The lambda takes unsigned char because
// std::isspace is undefined for negative values, which a plain char can hold.
std::string Trimmed(std::string_view text) {
    const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), isSpace);
    const auto last = std::find_if_not(text.rbegin(), std::make_reverse_iterator(first), isSpace).base();
    return {first, last};
}

std::string UpperCased(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

void WrongKind(std::string_view source, std::string_view key, std::string_view kind) {
    Debug::LogWarning(std::string(source) + ": \"" + std::string(key) + "\" must be " + std::string(kind) +
                      "; its default is used");
}

void ReadFlag(const nlohmann::json& document, std::string_view key, bool& target, std::string_view source) {
    const auto found = document.find(key);
    if (found == document.end()) {
        return;
    }
    if (found->is_boolean()) {
        target = found->get<bool>();
    } else {
        WrongKind(source, key, "true or false");
    }
}

void ReadUnit(const nlohmann::json& document, std::string_view key, std::string& target,
              std::string_view source) {
    const auto found = document.find(key);
    if (found == document.end()) {
        return;
    }
    // An empty string is treated like a wrong kind, so a unit never loses its default to a blank
    // entry.
    if (found->is_string() && !found->get_ref<const std::string&>().empty()) {
        target = found->get<std::string>();
    } else {
        WrongKind(source, key, "the text of an ad unit");
    }
}

std::shared_ptr<const Engine::TextAsset> ReadTestDevices(const nlohmann::json& document,
                                                         std::string_view source) {
    constexpr std::string_view Key = "testDevicesIDAsset";
    const auto found = document.find(Key);
    // An explicit null is a valid way to say that there are no test devices, so it is not logged.
    if (found == document.end() || found->is_null()) {
        return nullptr;
    }
    // The string check must come first: get_ref throws when the value is of another type.
    if (!found->is_string() || !Engine::ResourceStore::IsResourcePath(found->get_ref<const std::string&>())) {
        WrongKind(source, Key, "the resource path of a text, or null");
        return nullptr;
    }
    auto asset = Engine::Resources::Load<Engine::TextAsset>(found->get_ref<const std::string&>());
    // The null asset is still returned after the warning, and TestDevicesIDs then gives an empty
    // list, just as for a missing key.
    if (!asset) {
        Debug::LogWarning(std::string(source) + ": there is no test-device text " +
                          found->get<std::string>() + "; no test devices are set");
    }
    return asset;
}

} // namespace

AdmobAdsConfig AdmobAdsConfig::Parse(std::string_view json, std::string_view source) {
    AdmobAdsConfig config;
    // The last argument turns exceptions off: text that cannot be parsed gives a discarded value.
    // That is not an object, so the check below catches it along with valid JSON of another kind,
    // such as an array.
    const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (!document.is_object()) {
        Debug::LogError(std::string(source) +
                        " is damaged (not a JSON object); adverts use the house network's units");
        return config;
    }
    config._testDevicesIDAsset = ReadTestDevices(document, source);
    ReadFlag(document, "withRewardedAds", config._withRewardedAds, source);
    ReadFlag(document, "withInterstitialAds", config._withInterstitialAds, source);
    ReadFlag(document, "withRewardedInterstitialAds", config._withRewardedInterstitialAds, source);
    // The table points into the local config, so it must be used up before config is returned.
    const std::array<std::pair<std::string_view, std::string*>, 6> units{{
        {"androidRewardedVideoID", &config._androidRewardedVideoID},
        {"iosRewardedVideoID", &config._iosRewardedVideoID},
        {"androidInterstitialID", &config._androidInterstitialID},
        {"iosInterstitialID", &config._iosInterstitialID},
        {"androidRewardedInterstitialID", &config._androidRewardedInterstitialID},
        {"iosRewardedInterstitialID", &config._iosRewardedInterstitialID},
    }};
    for (const auto& [key, target] : units) {
        ReadUnit(document, key, *target, source);
    }
    return config;
}

std::vector<std::string> AdmobAdsConfig::TestDevicesIDs() const {
    std::vector<std::string> ids;
    if (!_testDevicesIDAsset) {
        return ids;
    }
    const std::string_view text = _testDevicesIDAsset->Text();
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        // Trimming also removes the carriage return of Windows line ends. The text "ab\ncd" gives
        // AB from the first pass and, as no newline follows, CD from the rest. Blank lines are
        // kept as empty identifiers.
        ids.push_back(
            UpperCased(Trimmed(text.substr(start, end == std::string_view::npos ? end : end - start))));
        if (end == std::string_view::npos) {
            return ids;
        }
        start = end + 1;
    }
}

} // namespace Ads
