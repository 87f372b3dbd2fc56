#pragma once

#include "game/Services/FirebaseService/IAnalyticService.h"
#include "game/Services/IService.h"

#include <string_view>

namespace Services::FirebaseService {

// Starts the hosted analytics and remote-configuration services; owns the analytics service.
class IFirebaseServicesInitializer : public virtual IService {
public:
    static constexpr std::string_view FullName = "Services.FirebaseService.IFirebaseServicesInitializer";

    // Registered on its own as IAnalyticService, right after this service.
    [[nodiscard]] virtual IAnalyticService& AnalyticService() = 0;
};

} // namespace Services::FirebaseService
