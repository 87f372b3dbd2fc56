#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class TextAsset;
}

namespace Ads {

// The advert configuration asset ("Ads/AdsConfig", a JSON object): the unit identifier of each format per
// platform, the formats switched on, and the resource path of a text of test device identifiers, one a line.
// A damaged asset is reported in the log and the defaults stand: the house network's units, no test devices.
class AdmobAdsConfig {
public:
    static constexpr std::string_view HouseRewardedUnit = "house/rewarded";
    static constexpr std::string_view HouseInterstitialUnit = "house/interstitial";
    static constexpr std::string_view HouseRewardedInterstitialUnit = "house/rewarded-interstitial";

    AdmobAdsConfig() = default;
    // source names the asset in log lines.
    [[nodiscard]] static AdmobAdsConfig Parse(std::string_view json, std::string_view source);

    // None without a test-device text; else its lines, trimmed and upper-cased (an empty text is one empty
    // identifier).
    [[nodiscard]] std::vector<std::string> TestDevicesIDs() const;

    [[nodiscard]] bool WithRewardedAds() const { return _withRewardedAds; }
    [[nodiscard]] bool WithInterstitialAds() const { return _withInterstitialAds; }
    [[nodiscard]] bool WithRewardedInterstitialAds() const { return _withRewardedInterstitialAds; }
    [[nodiscard]] const std::string& AndroidRewardedVideoID() const { return _androidRewardedVideoID; }
    [[nodiscard]] const std::string& IosRewardedVideoID() const { return _iosRewardedVideoID; }
    [[nodiscard]] const std::string& AndroidInterstitialID() const { return _androidInterstitialID; }
    [[nodiscard]] const std::string& IosInterstitialID() const { return _iosInterstitialID; }
    [[nodiscard]] const std::string& AndroidRewardedInterstitialID() const {
        return _androidRewardedInterstitialID;
    }
    [[nodiscard]] const std::string& IosRewardedInterstitialID() const { return _iosRewardedInterstitialID; }

private:
    std::shared_ptr<const Engine::TextAsset> _testDevicesIDAsset;
    bool _withRewardedAds = true;
    bool _withInterstitialAds = true;
    bool _withRewardedInterstitialAds = true;
    std::string _androidRewardedVideoID{HouseRewardedUnit};
    std::string _iosRewardedVideoID{HouseRewardedUnit};
    std::string _androidInterstitialID{HouseInterstitialUnit};
    std::string _iosInterstitialID{HouseInterstitialUnit};
    std::string _androidRewardedInterstitialID{HouseRewardedInterstitialUnit};
    std::string _iosRewardedInterstitialID{HouseRewardedInterstitialUnit};
};

} // namespace Ads
