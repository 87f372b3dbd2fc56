#pragma once

#include "game/Ads/Admob/AdmobAdsConfig.h"

#include <optional>
#include <string_view>

namespace Ads {

// Loads the advert configuration asset on first use and keeps it. A missing asset counts as damaged.
class ConfigProvider {
public:
    static constexpr std::string_view ConfigPath = "Ads/AdsConfig";

    [[nodiscard]] const AdmobAdsConfig& AdsConfig();

private:
    std::optional<AdmobAdsConfig> _adsConfig;
};

} // namespace Ads
