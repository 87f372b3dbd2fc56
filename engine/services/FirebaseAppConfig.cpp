/*
 * Turns the firebase section of the platform services file into a checked FirebaseAppConfig, or
 * into the reason it cannot be used. Read first tells an unconfigured section from a half-filled
 * one, then checks the three identifiers, and last parses the two service addresses. The first
 * problem found ends the reading, so a config that is returned has passed every check.
 */
#include "engine/services/FirebaseAppConfig.h"

#include <algorithm>

namespace Engine {

namespace {

// Passes 1 to 200 characters, each an ASCII letter, a digit or one listed in `extra`. The explicit
// ranges keep the result independent of the locale.
bool IsPlain(std::string_view text, std::string_view extra) {
    return !text.empty() && text.size() <= 200 && std::all_of(text.begin(), text.end(), [extra](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               extra.find(c) != std::string_view::npos;
    });
}

tl::unexpected<FirebaseConfigProblem> Invalid(std::string reason) {
    return tl::unexpected(FirebaseConfigProblem{true, "the firebase section of the platform services file " +
                                                          std::move(reason)});
}

} // namespace

tl::expected<FirebaseAppConfig, FirebaseConfigProblem>
FirebaseAppConfig::Read(const PlatformServicesConfig& config) {
    FirebaseAppConfig app;
    app.projectId = config.Text(Section, "projectId");
    app.appId = config.Text(Section, "appId");
    app.apiKey = config.Text(Section, "apiKey");
    // Only a section with all three values empty counts as not configured. With just a projectId,
    // say, the next check reports a fault with `configured` true.
    if (app.projectId.empty() && app.appId.empty() && app.apiKey.empty()) {
        return tl::unexpected(FirebaseConfigProblem{
            false,
            "the platform services file names no Firebase project (firebase: projectId, appId, apiKey)"});
    }
    if (app.projectId.empty() || app.appId.empty() || app.apiKey.empty()) {
        return Invalid("needs all of projectId, appId and apiKey");
    }
    // The project becomes a path segment; the app id and key go into a request body and a header.
    if (!IsPlain(app.projectId, "-")) {
        return Invalid("has a projectId that is not letters, digits and '-'");
    }
    if (!IsPlain(app.appId, ":-_.")) {
        return Invalid("has an appId that is not letters, digits and ':', '-', '_', '.'");
    }
    if (!IsPlain(app.apiKey, "-_")) {
        return Invalid("has an apiKey that is not letters, digits, '-' and '_'");
    }
    const auto endpoint = [&config](std::string_view key,
                                    std::string_view fallback) -> tl::expected<HttpEndpoint, std::string> {
        const std::string url = config.Text(Section, key);
        // `url` has to outlive the call, since Parse gets a view of it; the endpoint it returns
        // holds copies.
        return HttpEndpoint::Parse(url.empty() ? fallback : std::string_view(url));
    };
    auto installations = endpoint("installationsEndpoint", DefaultInstallationsEndpoint);
    if (!installations) {
        return Invalid("has an unusable installationsEndpoint: " + installations.error());
    }
    auto remoteConfig = endpoint("remoteConfigEndpoint", DefaultRemoteConfigEndpoint);
    if (!remoteConfig) {
        return Invalid("has an unusable remoteConfigEndpoint: " + remoteConfig.error());
    }
    app.installations = std::move(*installations);
    app.remoteConfig = std::move(*remoteConfig);
    return app;
}

} // namespace Engine
