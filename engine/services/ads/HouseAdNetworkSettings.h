#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine::AdNetwork {

// How the house network behaves, for tests and demos (`--ads`): every advert fills; none fills; every load
// takes the slow latency; adverts load but none can be shown.
enum class HouseAdsMode : std::uint8_t { Fill, NoFill, Slow, Fail };

[[nodiscard]] std::optional<HouseAdsMode> ParseHouseAdsMode(std::string_view text);
[[nodiscard]] std::string_view ToString(HouseAdsMode mode);
// "fill|nofill|slow|fail", for messages.
[[nodiscard]] std::string_view HouseAdsModeNames();

// The house network's fill, timing and failures. Times are seconds of the game's unscaled time, rates
// chances from 0 to 1.
struct HouseAdNetworkSettings {
    double fillRate = 1.0;
    double loadLatency = 1.0;
    double slowLoadLatency = 5.0;
    double loadFailureRate = 0.0;    // a load fails with a network error
    double presentFailureRate = 0.0; // a loaded advert cannot be shown
    double initializationLatency = 0.25;
    double interstitialCloseDelay = 3.0;
    double rewardedCloseDelay = 1.0;
    double rewardedDuration = 10.0;
    std::uint32_t seed = 1;

    // The settings a JSON object gives, over the defaults. A document that is not such an object, or a value
    // of the wrong kind or out of range, is reported in the log, naming source, and the default stands.
    [[nodiscard]] static HouseAdNetworkSettings Parse(std::string_view json, std::string_view source);
    void Apply(HouseAdsMode mode);
};

} // namespace Engine::AdNetwork
