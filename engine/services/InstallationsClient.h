#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/services/FirebaseAppConfig.h"
#include "engine/services/HttpRetry.h"
#include "engine/services/HttpTransport.h"
#include "engine/services/InstallationsProtocol.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <tl/expected.hpp>

namespace Engine {

// How the client waits, reports and tells time. Empty hooks take a real sleep, a random jitter, the
// engine log and Clock::Current(); a client working on a worker thread passes a log that hands the lines
// to the main thread, since the engine log is the main thread's.
struct InstallationsClientOptions {
    RetryPolicy retry;
    HttpTimeouts timeouts{std::chrono::seconds(10), std::chrono::seconds(30), std::chrono::seconds(30)};
    std::string userAgent = "Korvane";
    std::shared_ptr<IClock> clock;
    RetryHooks hooks;
    std::function<void(LogType, std::string)> log;
};

// The installation's id and a valid auth token, what the other services are asked with.
struct InstallationCredentials {
    std::string fid;
    std::string authToken;
};

// This install of the game as the installations service knows it. The first request registers a fresh
// id; the id, its refresh token and the latest auth token are kept in the data folder (written whole and
// atomically, readable by the owner only), and the auth token is renewed shortly before it expires. An
// installation the service no longer knows is registered anew. A kept file that cannot be read is set
// aside and a new installation made. Blocking: call it from a worker thread. Credentials are never logged.
class InstallationsClient {
public:
    static constexpr std::string_view FileName = "FirebaseInstallation.json";
    static constexpr std::string_view SdkVersion = "korvane:1.0.0";
    // An answer of the service is a few hundred bytes.
    static constexpr std::size_t MaxAnswerBytes = 64 * 1024;

    // `dataFolder` may be empty: then nothing is kept and every run registers anew.
    InstallationsClient(FirebaseAppConfig app, std::filesystem::path dataFolder,
                        InstallationsClientOptions options);

    // Registers first when there is no installation yet; renews the auth token when it expires within the
    // renewal margin, or at once with `forceRefresh` (after a service refused it).
    [[nodiscard]] tl::expected<InstallationCredentials, std::string>
    GetCredentials(bool forceRefresh = false);

    // From any thread: ends the request in flight, which then fails as a lost connection.
    void Stop();

private:
    using Record = InstallationsProtocol::InstallationRecord;

    void LoadOnce();
    [[nodiscard]] tl::expected<void, std::string> Register();
    // The service's verdict on the refresh token: a new auth token, or a refusal; `gone` when the
    // service no longer knows the installation.
    [[nodiscard]] tl::expected<void, std::string> RenewToken(bool& gone);
    [[nodiscard]] tl::expected<HttpResponse, std::string> Send(std::string_view what, std::string_view target,
                                                               const HttpTransport::Headers& headers,
                                                               const std::string& body);
    void Keep();
    [[nodiscard]] bool TokenIsFresh(const DateTime& now) const;
    // UTC, so that a change of daylight saving or time zone does not move an expiry.
    [[nodiscard]] DateTime Now() const;
    void Log(LogType type, std::string line) const;

    FirebaseAppConfig _app;
    std::filesystem::path _file;
    InstallationsClientOptions _options;
    HttpTransport _transport;
    std::mutex _mutex;
    bool _loaded = false;
    std::optional<Record> _record;
};

} // namespace Engine
