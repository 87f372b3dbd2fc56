#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine::AdNetwork {

// Why an advert did not load or could not be shown. The codes are the ones ad networks commonly report.
enum class AdErrorCode : std::uint8_t { InternalError = 0, InvalidRequest = 1, NetworkError = 2, NoFill = 3 };

struct AdError {
    AdErrorCode code = AdErrorCode::InternalError;
    std::string message;
};

// What an advert request carries. The game sends the default request: nothing set.
struct AdRequest {
    std::vector<std::string> keywords;
};

// What a rewarded advert grants when the user has earned it.
struct AdReward {
    std::string type;
    double amount = 0.0;
};

// The revenue of one impression, in millionths of the currency's unit.
struct AdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode;
};

// Settings that apply to every later request.
struct RequestConfiguration {
    std::vector<std::string> testDeviceIds;
};

// What the client reports when it has started.
struct InitializationStatus {
    bool ready = false;
    std::string description;
};

} // namespace Engine::AdNetwork
