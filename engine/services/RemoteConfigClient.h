#pragma once

#include "engine/app/MainThreadQueue.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/services/FirebaseAppConfig.h"
#include "engine/services/HttpTransport.h"
#include "engine/services/IRemoteConfigClient.h"
#include "engine/services/InstallationsClient.h"
#include "engine/services/PlatformServicesConfig.h"
#include "engine/services/RemoteConfigProtocol.h"
#include "engine/services/RetryPolicy.h"
#include "engine/services/ServiceWorker.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Engine {

// How the client retries and tells time. Empty hooks take Clock::Current(), a random jitter and a wait
// on the client's worker that its destruction cuts short; tests set them so that nothing sleeps.
struct RemoteConfigClientOptions {
    RetryPolicy retry;
    HttpTimeouts timeouts{std::chrono::seconds(10), std::chrono::seconds(30), std::chrono::seconds(30)};
    std::shared_ptr<IClock> clock;
    std::function<bool(std::chrono::milliseconds)> wait;
    std::function<double()> jitter;
};

// The remote-configuration service's client fetch, for the project of the platform services file's
// "firebase" section, asked with this install's installation id and auth token. Without a configured
// project (the shipped file) the dependency check reports UnavailableDisabled and nothing leaves the
// machine.
//
// The last fetched values and the active ones are kept in the data folder (written whole and atomically
// after each change), so a start without network reads what was active before and can activate what was
// fetched last. A fetch younger than the asked cache age is served from there without a request. A
// bad answer (not JSON, wrong types, an unknown state, too large, a redirect, a certificate that does
// not verify) is logged with its reason and changes nothing; throttling, server errors and lost
// connections are retried with backoff. A kept file that cannot be read is set aside and not trusted.
//
// Requests run on a worker thread owned by the client; completions are called there. Log lines go to
// the engine log through `mainThread`, on the next frame. Destroying the client drops the operations not
// yet started and aborts the one in flight without calling its completion.
class RemoteConfigClient final : public IRemoteConfigClient {
public:
    static constexpr std::string_view FileName = "RemoteConfig.json";
    static constexpr std::size_t MaxAnswerBytes = 1024 * 1024;

    // `dataFolder` may be empty: nothing is kept then.
    RemoteConfigClient(const PlatformServicesConfig& config, std::filesystem::path dataFolder,
                       std::shared_ptr<MainThreadQueue> mainThread, RemoteConfigClientOptions options = {});
    ~RemoteConfigClient() override;
    RemoteConfigClient(const RemoteConfigClient&) = delete;
    RemoteConfigClient& operator=(const RemoteConfigClient&) = delete;

    void CheckDependencies(std::function<void(DependencyStatus)> done) override;
    void SetDefaults(std::map<std::string, std::string> defaults, std::function<void()> done) override;
    void Fetch(std::chrono::seconds maxCacheAge, std::function<void(bool succeeded)> done) override;
    void Activate(std::function<void(bool changed)> done) override;

    [[nodiscard]] std::string GetString(std::string_view key) const override;
    [[nodiscard]] double GetDouble(std::string_view key) const override;
    [[nodiscard]] long long GetLong(std::string_view key) const override;
    [[nodiscard]] bool GetBool(std::string_view key) const override;

private:
    using Cache = RemoteConfigProtocol::Cache;

    void LoadCache();
    [[nodiscard]] bool RunFetch(std::chrono::seconds maxCacheAge);
    [[nodiscard]] bool IsFresh(std::chrono::seconds maxCacheAge) const;
    // The service's answer and the ETag it came with.
    [[nodiscard]] tl::expected<std::pair<RemoteConfigProtocol::FetchAnswer, std::string>, std::string>
    Request();
    [[nodiscard]] tl::expected<HttpResponse, std::string> Send(const InstallationCredentials& credentials,
                                                               const std::string& etag);
    [[nodiscard]] bool Apply(RemoteConfigProtocol::FetchAnswer answer, const std::string& etag);
    [[nodiscard]] bool RunActivate();
    void Keep(const Cache& cache) const;
    // UTC, so that a change of daylight saving or time zone does not age the kept values.
    [[nodiscard]] DateTime Now() const;
    void Log(LogType type, std::string line) const;
    // Runs `work` on the worker; an exception it lets out is logged and ends only that operation.
    void Enqueue(std::function<void()> work);

    std::shared_ptr<MainThreadQueue> _mainThread;
    std::filesystem::path _file;
    RemoteConfigClientOptions _options;
    DependencyStatus _status = DependencyStatus::UnavailableDisabled;
    std::optional<FirebaseAppConfig> _app;
    std::unique_ptr<InstallationsClient> _installations;
    std::unique_ptr<HttpTransport> _transport;

    mutable std::mutex _mutex;
    std::map<std::string, std::string, std::less<>> _defaults;
    Cache _cache;

    // Last: stopped and joined first, while everything its work touches still exists.
    ServiceWorker _worker;
};

} // namespace Engine
