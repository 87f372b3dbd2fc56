/*
 * Registers this installation with the installations service and hands out its id with an auth
 * token. GetCredentials reads the kept record once, registers when there is none, renews a token
 * when it is stale or the caller forces it, and registers anew when the service no longer knows
 * the installation. Register and RenewToken send through Send, which retries, and store their
 * result with Keep so that the next run can use it. A mutex covers `_record` and the whole
 * exchange, while Stop works without it.
 */
#include "engine/services/InstallationsClient.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/DamagedFile.h"

#include <array>
#include <nlohmann/json.hpp>
#ifdef __EMSCRIPTEN__
#include <unistd.h>
#else
#include <openssl/rand.h>
#endif
#include <system_error>
#include <thread>
#include <utility>

namespace Engine {

namespace {

// An auth token is renewed this long before the service would stop taking it.
constexpr std::int64_t RenewalMarginSeconds = 3600;
constexpr std::string_view Service = "installations service";

} // namespace

// An empty data folder leaves `_file` empty, so nothing is read or kept. The transport is built
// from `_app` and `_options`, whose parameters have been moved from, so both members must be
// declared before it.
InstallationsClient::InstallationsClient(FirebaseAppConfig app, std::filesystem::path dataFolder,
                                         InstallationsClientOptions options)
    : _app(std::move(app)), _file(dataFolder.empty() ? std::filesystem::path() : dataFolder / FileName),
      _options(std::move(options)), _transport(_app.installations, _options.timeouts, _options.userAgent) {
    _transport.SetMaxAnswerBytes(MaxAnswerBytes);
    // Has to be settled before the warn hook below, which copies it.
    if (!_options.log) {
        _options.log = [](LogType type, const std::string& line) { Logger::Instance().Write(type, line); };
    }
    if (!_options.hooks.wait) {
        _options.hooks.wait = [](std::chrono::milliseconds delay) {
            std::this_thread::sleep_for(delay);
            return true;
        };
    }
    if (!_options.hooks.jitter) {
        _options.hooks.jitter = RetryPolicy::RandomJitter;
    }
    if (!_options.hooks.warn) {
        _options.hooks.warn = [log = _options.log](std::string_view line) {
            log(LogType::Warning, std::string(line));
        };
    }
}

tl::expected<InstallationCredentials, std::string> InstallationsClient::GetCredentials(bool forceRefresh) {
    // Held through the requests and their retries: a second thread waits and then finds the record
    // the first one made, instead of registering twice.
    const std::lock_guard lock(_mutex);
    LoadOnce();
    if (!_record) {
        if (auto registered = Register(); !registered) {
            return tl::unexpected(registered.error());
        }
    } else if (forceRefresh || !TokenIsFresh(Now())) {
        bool gone = false;
        auto renewed = RenewToken(gone);
        // A failure that says nothing about the installation, such as no network, keeps the
        // record, and the next call can try to renew again.
        if (!renewed && !gone) {
            return tl::unexpected(renewed.error());
        }
        if (!renewed) {
            Log(LogType::Warning, "Installations: " + renewed.error() + "; registering a new installation");
            // Cleared first, so that a failed registration leaves no record and the next call
            // registers rather than renewing a lost id.
            _record.reset();
            if (auto registered = Register(); !registered) {
                return tl::unexpected(registered.error());
            }
        }
    }
    return InstallationCredentials{_record->fid, _record->authToken};
}

void InstallationsClient::Stop() {
    // Takes no lock, since GetCredentials holds it while a request runs. An ended request fails as
    // retryable, so it is the wait hook returning false that ends the retries early.
    _transport.Stop();
}

void InstallationsClient::LoadOnce() {
    if (std::exchange(_loaded, true) || _file.empty()) {
        return;
    }
    RemoveStaleTemporaries(_file);
    auto kept = ReadKeptFile(_file, InstallationsProtocol::ParseRecord);
    if (kept.damaged) {
        Log(LogType::Warning, "Installations: " + *kept.damaged + ", a new installation will be registered");
    }
    auto& record = kept.value;
    if (!record) {
        return;
    }
    // An id and its tokens belong to one project and app. The file stays until Keep replaces it
    // after the registration.
    if (record->projectId != _app.projectId || record->appId != _app.appId) {
        Log(LogType::Log, "Installations: the kept installation belongs to another project or app; a new one "
                          "will be registered");
        return;
    }
    _record = std::move(*record);
}

tl::expected<void, std::string> InstallationsClient::Register() {
    std::array<std::uint8_t, 17> random{};
#ifdef __EMSCRIPTEN__
    // The browser's cryptographic random source.
    const bool drawn = getentropy(random.data(), random.size()) == 0;
#else
    const bool drawn = RAND_bytes(random.data(), static_cast<int>(random.size())) == 1;
#endif
    // Without this check the zeroed array would yield one and the same id wherever the draw
    // failed.
    if (!drawn) {
        return tl::unexpected(std::string("Installations: no random bytes for a new installation id"));
    }
    const std::string fid = InstallationsProtocol::MakeFid(random);
    const nlohmann::json body = {{"fid", fid},
                                 {"appId", _app.appId},
                                 {"authVersion", InstallationsProtocol::AuthVersion},
                                 {"sdkVersion", SdkVersion}};
    // The body is built once, so each retry asks for the same id. The projectId goes into the path
    // unencoded, relying on the characters FirebaseAppConfig::Read lets through.
    const auto response = Send(Service, "/v1/projects/" + _app.projectId + "/installations",
                               {{"x-goog-api-key", _app.apiKey}}, body.dump());
    if (!response) {
        return tl::unexpected(response.error());
    }
    if (response->status != 200) {
        return tl::unexpected("the installations service refused to register this installation: " +
                              HttpStatusText(*response));
    }
    auto created = InstallationsProtocol::ParseCreatedInstallation(response->body);
    if (!created) {
        return tl::unexpected("the installations service's answer to a registration is unusable: " +
                              created.error());
    }
    // Takes the id from the answer, not the `fid` that was sent. The expiry counts from the moment
    // the answer is handled.
    _record = Record{_app.projectId,
                     _app.appId,
                     std::move(created->fid),
                     std::move(created->refreshToken),
                     std::move(created->authToken.token),
                     Now().AddSeconds(static_cast<double>(created->authToken.lifetimeSeconds))};
    Keep();
    Log(LogType::Log, "Installations: registered this installation with the service");
    return {};
}

// Needs `_record` set. On success only the token and its expiry change; `gone` is set only when
// the service answers 401 or 404, which tells GetCredentials to register again.
tl::expected<void, std::string> InstallationsClient::RenewToken(bool& gone) {
    const nlohmann::json body = {{"installation", {{"sdkVersion", SdkVersion}, {"appId", _app.appId}}}};
    const std::string target =
        "/v1/projects/" + _app.projectId + "/installations/" + _record->fid + "/authTokens:generate";
    const auto response = Send(
        Service, target,
        {{"x-goog-api-key", _app.apiKey},
         {"Authorization", std::string(InstallationsProtocol::AuthVersion) + " " + _record->refreshToken}},
        body.dump());
    if (!response) {
        return tl::unexpected(response.error());
    }
    if (response->status == 401 || response->status == 404) {
        gone = true;
        return tl::unexpected("the installations service no longer knows this installation (" +
                              HttpStatusText(*response) + ")");
    }
    if (response->status != 200) {
        return tl::unexpected("the installations service refused a new auth token: " +
                              HttpStatusText(*response));
    }
    auto token = InstallationsProtocol::ParseAuthToken(response->body);
    if (!token) {
        return tl::unexpected("the installations service's answer with a new auth token is unusable: " +
                              token.error());
    }
    _record->authToken = std::move(token->token);
    _record->authTokenExpires = Now().AddSeconds(static_cast<double>(token->lifetimeSeconds));
    Keep();
    return {};
}

tl::expected<HttpResponse, std::string> InstallationsClient::Send(std::string_view what,
                                                                  std::string_view target,
                                                                  const HttpTransport::Headers& headers,
                                                                  const std::string& body) {
    return SendWithRetries(what, _options.retry, _options.hooks,
                           [&] { return _transport.Post(target, body, "application/json", headers); });
}

void InstallationsClient::Keep() {
    if (_file.empty()) {
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(_file.parent_path(), error);
    // The record holds the refresh and auth tokens, hence the owner-only access.
    const auto written =
        WriteFileAtomically(_file, InstallationsProtocol::ToJson(*_record), FileAccess::OwnerOnly);
    if (!written) {
        Log(LogType::Error, "Installations: cannot keep the installation: " + written.error() +
                                "; it lasts for this run only");
    }
}

// With the margin of 3600 s, a token that expires at 14:00 is fresh until just before 13:00. One
// that lives an hour or less is renewed at each call.
bool InstallationsClient::TokenIsFresh(const DateTime& now) const {
    return !_record->authToken.empty() &&
           now.AddSeconds(static_cast<double>(RenewalMarginSeconds)) < _record->authTokenExpires;
}

DateTime InstallationsClient::Now() const {
    // Asks for the current clock at each call unless the options bring one.
    return (_options.clock ? _options.clock : Clock::Current())->UtcNow();
}

void InstallationsClient::Log(LogType type, std::string line) const {
    _options.log(type, std::move(line));
}

} // namespace Engine
