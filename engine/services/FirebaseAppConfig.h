#pragma once

#include "engine/services/HttpEndpoint.h"
#include "engine/services/PlatformServicesConfig.h"

#include <string>
#include <string_view>
#include <tl/expected.hpp>

namespace Engine {

// Why the "firebase" section cannot be used. `configured` is false for the shipped file, which names no
// project at all: the services are off and that is no fault.
struct FirebaseConfigProblem {
    bool configured = false;
    std::string reason;
};

// The game's project on the hosted services, from the "firebase" section of the platform services file:
// the project, the app registered in it, its API key and where the services answer. Every value is checked
// for the characters it may hold before it goes into an address, a header or a request. The API key is a
// credential: nothing here logs it.
struct FirebaseAppConfig {
    static constexpr std::string_view Section = "firebase";
    static constexpr std::string_view DefaultInstallationsEndpoint =
        "https://firebaseinstallations.googleapis.com";
    static constexpr std::string_view DefaultRemoteConfigEndpoint =
        "https://firebaseremoteconfig.googleapis.com";

    std::string projectId;
    std::string appId;
    std::string apiKey;
    HttpEndpoint installations;
    HttpEndpoint remoteConfig;

    [[nodiscard]] static tl::expected<FirebaseAppConfig, FirebaseConfigProblem>
    Read(const PlatformServicesConfig& config);
};

} // namespace Engine
