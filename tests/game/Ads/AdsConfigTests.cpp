/*
 * Checks how advert settings are read from JSON, and how the provider loads them once, against a
 * temporary resource folder. A test writes files below Ads, restarts the app where fresh resources
 * matter, then compares the config's getters and the log with what it expects.
 */
#include "game/Ads/Admob/AdmobAdsConfig.h"
#include "game/Ads/Admob/ConfigProvider.h"
#include "tests/support/HeadlessApp.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Ads::AdmobAdsConfig;

// Resources of its own, so that the test can lay out the advert configuration as it likes.
class AdsConfig : public TestSupport::HeadlessAppTest {
protected:
    // The Ads folder is made first because Write opens a file and would not create a missing
    // directory. Restart comes last, so that the app runs with the resource folder set just before
    // it.
    AdsConfig() {
        std::filesystem::create_directories(resources.Path() / "Ads");
        resourcesFolder = resources.Path();
        Restart();
    }
    void Write(const std::string& name, const std::string& text) const {
        // Binary mode keeps the line ends as written, which the \r\n case below depends on.
        std::ofstream(resources.Path() / "Ads" / name, std::ios::binary) << text;
    }

    TestSupport::TempFolder resources;
};

TEST_F(AdsConfig, TestDevicesAreTheLinesOfTheirTextTrimmedAndUpperCased) {
    struct Case {
        const char* name;
        const char* text; // null: no text asset
        std::vector<std::string> ids;
    };
    // The text is cut at \n, so " ab12 \r" loses its spaces and the \r and becomes AB12. An empty
    // text still counts as one empty line and gives one empty id, while a null asset gives none.
    for (const Case& c : {Case{"no text", nullptr, {}}, Case{"an empty text", "", {""}},
                          Case{"lines", " ab12 \r\ncd34\n\tEf56", {"AB12", "CD34", "EF56"}},
                          Case{"a blank line", "a\n\nb", {"A", "", "B"}}}) {
        SCOPED_TRACE(c.name);
        Restart(); // a fresh resource cache
        std::string json = R"({"testDevicesIDAsset": null})";
        if (c.text) {
            Write("Devices.txt", c.text);
            json = R"({"testDevicesIDAsset": "Ads/Devices"})";
        }
        EXPECT_EQ(AdmobAdsConfig::Parse(json, "Ads/AdsConfig").TestDevicesIDs(), c.ids);
    }
}

TEST_F(AdsConfig, ADamagedConfigurationIsReportedAndTheHouseUnitsStand) {
    struct Case {
        const char* name;
        const char* json;
        const char* logged;
        const char* interstitial;
    };
    // Damage to the whole text brings back the house units, but a bad single field costs that
    // field alone: with the device text missing, the unit x/i is still taken.
    for (const Case& c :
         {Case{"not JSON", "{\"androidInterstitialID\": ", "Ads/AdsConfig is damaged", "house/interstitial"},
          Case{"a list", "[]", "Ads/AdsConfig is damaged", "house/interstitial"},
          Case{"a number for a unit", R"({"androidInterstitialID": 5, "androidRewardedVideoID": "house/r2"})",
               "\"androidInterstitialID\" must be the text of an ad unit", "house/interstitial"},
          Case{"a missing device text",
               R"({"testDevicesIDAsset": "Ads/Nowhere", "androidInterstitialID": "x/i"})",
               "there is no test-device text Ads/Nowhere", "x/i"},
          Case{"a path out of the resources", R"({"testDevicesIDAsset": "../../etc/passwd"})",
               "\"testDevicesIDAsset\" must be the resource path of a text", "house/interstitial"}}) {
        SCOPED_TRACE(c.name);
        // The first two cases expect the same message, so a line left from one would satisfy the
        // other.
        log.Clear();
        const AdmobAdsConfig config = AdmobAdsConfig::Parse(c.json, "Ads/AdsConfig");
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_EQ(config.AndroidInterstitialID(), c.interstitial);
        EXPECT_TRUE(config.TestDevicesIDs().empty());
        EXPECT_TRUE(config.WithRewardedAds());
    }
    EXPECT_EQ(
        AdmobAdsConfig::Parse(R"({"androidRewardedVideoID": "house/r2"})", "x").AndroidRewardedVideoID(),
        "house/r2");
}

TEST_F(AdsConfig, TheProviderLoadsTheAssetOnceAndFallsBackWithoutIt) {
    Ads::ConfigProvider missing;
    EXPECT_EQ(missing.AdsConfig().AndroidRewardedVideoID(), "house/rewarded");
    EXPECT_TRUE(log.Contains("There is no advert configuration Ads/AdsConfig"));

    Write("AdsConfig.json", R"({"androidRewardedVideoID": "house/special"})");
    Restart();
    Ads::ConfigProvider provider;
    const AdmobAdsConfig& first = provider.AdsConfig();
    // The file changes under a living provider; the same address and the old unit show that the
    // second call did not parse again.
    Write("AdsConfig.json", R"({"androidRewardedVideoID": "house/changed"})");
    EXPECT_EQ(&provider.AdsConfig(), &first) << "loaded once, kept for the run";
    EXPECT_EQ(first.AndroidRewardedVideoID(), "house/special");
}

} // namespace
