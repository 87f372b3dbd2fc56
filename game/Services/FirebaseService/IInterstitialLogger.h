#pragma once

#include <string_view>

namespace Services::FirebaseService {

// Reports a shown interstitial advert; `time`: whole seconds since the previous one, 0 for the first.
class IInterstitialLogger {
public:
    static constexpr std::string_view FullName = "Services.FirebaseService.IInterstitialLogger";

    virtual ~IInterstitialLogger() = default;
    virtual void LogInterstitial(int time) = 0;
};

} // namespace Services::FirebaseService
