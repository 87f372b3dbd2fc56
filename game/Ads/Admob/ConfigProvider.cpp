/*
 * Supplies the parsed advert configuration, filling it on the first call and returning the same
 * object afterwards.
 */
#include "game/Ads/Admob/ConfigProvider.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

#include <string>

namespace Ads {

const AdmobAdsConfig& ConfigProvider::AdsConfig() {
    if (!_adsConfig) {
        if (const auto asset = Engine::Resources::Load<Engine::TextAsset>(ConfigPath)) {
            _adsConfig = AdmobAdsConfig::Parse(asset->Text(), ConfigPath);
        } else {
            Engine::Debug::LogError(std::string("There is no advert configuration ") +
                                    std::string(ConfigPath) + "; adverts use the house network's units");
            // A default configuration fills the optional, so later calls neither look for the
            // asset again nor repeat the error.
            _adsConfig.emplace();
        }
    }
    return *_adsConfig;
}

} // namespace Ads
