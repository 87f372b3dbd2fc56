/*
 * Fetches settings over HTTP and serves them as text, numbers or booleans, with the caller's
 * defaults behind them. A fetch fills only the fetched set; reads change when an activation copies
 * that set over the active one. Fetches and activations run one after another on the worker, while
 * the getters read on the calling thread, so a mutex guards the defaults and the cache. It is held
 * for copying and updating, not during a request or a file write: changes are snapshotted under
 * the lock and written to disk after it is released.
 */
#include "engine/services/RemoteConfigClient.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/DamagedFile.h"
#include "engine/services/HttpRetry.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <charconv>
#include <exception>
#include <nlohmann/json.hpp>
#include <system_error>

namespace Engine {

namespace {

using RemoteConfigProtocol::FetchAnswer;
using RemoteConfigProtocol::FetchState;

constexpr std::string_view Service = "remote configuration service";

// An ETag goes back to the service in a header: printable ASCII only.
bool IsHeaderSafe(std::string_view text) {
    // A line break in the text would end the header early. Bytes above 127 fail whether char is
    // signed or not, and an empty text passes, which the callers treat as having no ETag.
    return text.size() <= 256 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

std::string Lowercase(std::string text) {
    // The unsigned char parameter matters: tolower is undefined for the negative values a signed
    // char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

RemoteConfigClient::RemoteConfigClient(const PlatformServicesConfig& config, std::filesystem::path dataFolder,
                                       std::shared_ptr<MainThreadQueue> mainThread,
                                       RemoteConfigClientOptions options)
    : _mainThread(std::move(mainThread)),
      _file(dataFolder.empty() ? std::filesystem::path() : dataFolder / FileName),
      _options(std::move(options)), _worker([this] {
          // Both pointers stay null when the constructor finds no usable project, so each is
          // tested before it is stopped.
          if (_installations) {
              _installations->Stop();
          }
          if (_transport) {
              _transport->Stop();
          }
      }) {
    assert(_mainThread && "the client's log lines reach the engine log through the main-thread queue");
    if (!_mainThread) {
        _mainThread = std::make_shared<MainThreadQueue>(); // never drained: the lines are dropped
    }
    // The hooks are filled in before the installations client gets its copies below, so both
    // clients wait and retry alike. In the browser the single try is forced only when the caller
    // gave no wait of its own.
    if (!_options.wait) {
        _options.wait = [this](std::chrono::milliseconds delay) { return _worker.Wait(delay); };
#ifdef __EMSCRIPTEN__
        // The browser's event loop cannot wait between two tries without stopping the game, and tries
        // sent back to back only press a server that is struggling: one try, and the next start tries again.
        _options.retry.maxAttempts = 1;
#endif
    }
    if (!_options.jitter) {
        _options.jitter = RetryPolicy::RandomJitter;
    }
    auto app = FirebaseAppConfig::Read(config);
    // After this return _app, _installations and _transport stay empty and no kept file is read,
    // so the getters answer from the defaults alone. RunFetch tests _app before anything uses the
    // other two.
    if (!app) {
        _status = app.error().configured ? DependencyStatus::UnavailableInvalid
                                         : DependencyStatus::UnavailableDisabled;
        Log(app.error().configured ? LogType::Error : LogType::Log,
            "Remote configuration: not available: " + app.error().reason + "; nothing is sent");
        return;
    }
    _app = std::move(*app);
    _status = DependencyStatus::Available;

    InstallationsClientOptions installations;
    installations.retry = _options.retry;
    installations.timeouts = _options.timeouts;
    installations.clock = _options.clock;
    installations.hooks = {_options.wait, _options.jitter, {}};
    installations.log = [this](LogType type, std::string line) { Log(type, std::move(line)); };
    _installations = std::make_unique<InstallationsClient>(*_app, dataFolder, std::move(installations));
    _transport = std::make_unique<HttpTransport>(_app->remoteConfig, _options.timeouts, "Korvane");
    _transport->SetMaxAnswerBytes(MaxAnswerBytes);
    // Comes last because it compares the kept file with _app. It takes no lock: nothing is queued
    // on the worker yet and no getter can be called before the constructor ends.
    LoadCache();
}

RemoteConfigClient::~RemoteConfigClient() {
    // Stops the worker while the members its work uses are still alive. Fetch looks at IsStopping
    // afterwards, so an interrupted fetch does not call its completion.
    _worker.Stop();
}

// ---- The interface: every operation runs on the worker, in the order asked ----

void RemoteConfigClient::CheckDependencies(std::function<void(DependencyStatus)> done) {
    // _status is set in the constructor and not changed afterwards, so the worker reads it without
    // the lock.
    Enqueue([this, done = std::move(done)] { done(_status); });
}

void RemoteConfigClient::SetDefaults(std::map<std::string, std::string> defaults,
                                     std::function<void()> done) {
    {
        // The defaults are replaced as a whole, not merged, and at once on the calling thread, so
        // a getter called right after sees them. Only the completion waits its turn behind the
        // operations queued earlier.
        const std::scoped_lock lock(_mutex);
        _defaults = {defaults.begin(), defaults.end()};
    }
    Enqueue([done = std::move(done)] { done(); });
}

void RemoteConfigClient::Fetch(std::chrono::seconds maxCacheAge, std::function<void(bool succeeded)> done) {
    Enqueue([this, maxCacheAge, done = std::move(done)] {
        bool succeeded = false;
        // Caught here and not left to Enqueue, whose handler would log the exception but skip the
        // completion; this way the caller still hears false.
        try {
            succeeded = RunFetch(maxCacheAge);
        } catch (const std::exception& error) {
            Log(LogType::Error, std::string("Remote configuration: the fetch failed: ") + error.what());
        }
        // A fetch aborted by the client's destruction completes nowhere: its caller is likely going too.
        if (!_worker.IsStopping()) {
            done(succeeded);
        }
    });
}

void RemoteConfigClient::Activate(std::function<void(bool changed)> done) {
    Enqueue([this, done = std::move(done)] { done(RunActivate()); });
}

std::string RemoteConfigClient::GetString(std::string_view key) const {
    const std::scoped_lock lock(_mutex);
    // An active value wins even when it is an empty text; the default is used only when the key is
    // absent from the active set.
    if (const auto active = _cache.active.find(key); active != _cache.active.end()) {
        return active->second;
    }
    const auto fallback = _defaults.find(key);
    return fallback != _defaults.end() ? fallback->second : std::string();
}

double RemoteConfigClient::GetDouble(std::string_view key) const {
    const std::string text = GetString(key);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "1.5" gives 1.5, but "1.5s", " 1.5", "+1.5" and an empty
    // text give 0, as does a value out of range.
    return error == std::errc{} && end == text.data() + text.size() ? value : 0.0;
}

long long RemoteConfigClient::GetLong(std::string_view key) const {
    const std::string text = GetString(key);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // As in GetDouble, leftover characters void the result: "12" gives 12, while "12.0" stops at
    // the point and gives 0.
    return error == std::errc{} && end == text.data() + text.size() ? value : 0;
}

bool RemoteConfigClient::GetBool(std::string_view key) const {
    // The texts the service's own clients read as true; anything else is false.
    const std::string text = Lowercase(GetString(key));
    return text == "1" || text == "true" || text == "t" || text == "yes" || text == "y" || text == "on";
}

// ---- Fetching ----

bool RemoteConfigClient::RunFetch(std::chrono::seconds maxCacheAge) {
    if (!_app) {
        Log(LogType::Log, "Remote configuration: not available, nothing is fetched");
        return false;
    }
    // Fresh values count as a successful fetch, so the caller can go on to activate them.
    if (IsFresh(maxCacheAge)) {
        Log(LogType::Log, "Remote configuration: the last fetched values are younger than the cache age of " +
                              std::to_string(maxCacheAge.count()) + " s; nothing is fetched");
        return true;
    }
    auto answer = Request();
    if (!answer) {
        Log(LogType::Warning, "Remote configuration: the fetch failed: " + answer.error() +
                                  "; the previous values stay in force");
        return false;
    }
    return Apply(std::move(answer->first), answer->second);
}

bool RemoteConfigClient::IsFresh(std::chrono::seconds maxCacheAge) const {
    const std::scoped_lock lock(_mutex);
    if (!_cache.fetched) {
        return false;
    }
    // A clock set back makes the age negative: such values are not trusted as fresh.
    const TimeSpan age = Now() - _cache.fetchedAt;
    // The cap keeps the multiplication below from overflowing when a caller passes a huge age to
    // mean "any age will do".
    const std::int64_t maxSeconds =
        std::min<std::int64_t>(maxCacheAge.count(), DateTime::MaxTicks / TimeSpan::TicksPerSecond);
    // The limit itself is already too old: with a cache age of 3600 s, values 3599 s old are fresh
    // and values 3600 s old are not. A cache age of 0 therefore always leads to a request.
    return age.Ticks() >= 0 && age.Ticks() < maxSeconds * TimeSpan::TicksPerSecond;
}

tl::expected<std::pair<FetchAnswer, std::string>, std::string> RemoteConfigClient::Request() {
    std::string etag;
    {
        const std::scoped_lock lock(_mutex);
        // The ETag is sent only while fetched values exist, because a "not modified" answer
        // carries no values and would leave nothing to use. It is checked again here since it may
        // come from the kept file.
        if (_cache.fetched && IsHeaderSafe(_cache.etag)) {
            etag = _cache.etag;
        }
    }
    auto credentials = _installations->GetCredentials();
    if (!credentials) {
        return tl::unexpected(credentials.error());
    }
    auto response = Send(*credentials, etag);
    if (response && response->status == 401) {
        // The token may have been revoked before its time: one more try with a new one.
        credentials = _installations->GetCredentials(true);
        if (!credentials) {
            return tl::unexpected(credentials.error());
        }
        // A second 401 is not retried: it falls through to the status check below and fails the
        // fetch.
        response = Send(*credentials, etag);
    }
    if (!response) {
        return tl::unexpected(response.error());
    }
    // Tested before the check for 200, since 304 is a success here. The ETag that was sent is
    // handed back so that Apply keeps it.
    if (response->status == 304) {
        return std::pair{FetchAnswer{FetchState::NoChange, {}, {}}, etag};
    }
    if (response->status != 200) {
        return tl::unexpected("the remote configuration service refused the fetch: " +
                              HttpStatusText(*response));
    }
    auto answer = RemoteConfigProtocol::ParseFetchAnswer(response->body);
    if (!answer) {
        return tl::unexpected("the remote configuration service's answer is unusable: " + answer.error());
    }
    const std::string& newEtag = response->etag;
    // A tag that cannot go into a header is dropped; with new values the next fetch then goes out
    // without a condition.
    return std::pair{std::move(*answer), IsHeaderSafe(newEtag) ? newEtag : std::string()};
}

tl::expected<HttpResponse, std::string> RemoteConfigClient::Send(const InstallationCredentials& credentials,
                                                                 const std::string& etag) {
    const nlohmann::json body = {{"appInstanceId", credentials.fid},
                                 {"appInstanceIdToken", credentials.authToken},
                                 {"appId", _app->appId},
                                 {"sdkVersion", InstallationsClient::SdkVersion}};
    HttpTransport::Headers headers{{"x-goog-api-key", _app->apiKey}};
    if (!etag.empty()) {
        headers.emplace_back("If-None-Match", etag);
    }
    const std::string target = "/v1/projects/" + _app->projectId + "/namespaces/firebase:fetch";
    const std::string text = body.dump();
    const RetryHooks hooks{_options.wait, _options.jitter,
                           [this](std::string_view line) { Log(LogType::Warning, std::string(line)); }};
    return SendWithRetries(Service, _options.retry, hooks,
                           [&] { return _transport->Post(target, text, "application/json", headers); });
}

bool RemoteConfigClient::Apply(FetchAnswer answer, const std::string& etag) {
    Cache snapshot;
    {
        const std::scoped_lock lock(_mutex);
        // Refused before the cache is touched, so fetchedAt is not renewed for values that do not
        // exist.
        if (answer.state == FetchState::NoChange && !_cache.fetched) {
            Log(LogType::Warning,
                "Remote configuration: the service reports no change, but no earlier values are "
                "kept here; the defaults stay in force");
            return false;
        }
        switch (answer.state) {
        case FetchState::Update:
            _cache.fetched = std::move(answer.entries);
            break;
        case FetchState::NoChange:
            break;
        case FetchState::NoTemplate:
        case FetchState::EmptyConfig:
            // An empty set is not the same as no set: it counts as fetched, and the next
            // activation clears the active values so that reads fall back to the defaults.
            _cache.fetched.emplace();
            break;
        }
        // Renewed on "no change" too, so the cache age counts from the last time the service
        // confirmed the values.
        _cache.fetchedAt = Now();
        if (!answer.templateVersion.empty() || answer.state != FetchState::NoChange) {
            _cache.templateVersion = std::move(answer.templateVersion);
        }
        // New values replace the old tag even with an empty one; otherwise the old tag would stand
        // for values it did not come with. Only a "no change" answer without a tag leaves the kept
        // one, and the template version above follows the same rule.
        if (!etag.empty() || answer.state != FetchState::NoChange) {
            _cache.etag = etag;
        }
        snapshot = _cache;
    }
    Keep(snapshot);
    Log(LogType::Log,
        "Remote configuration: fetched (" + std::string(FetchStateName(answer.state)) + "), " +
            std::to_string(snapshot.fetched->size()) + " values" +
            (snapshot.templateVersion.empty() ? "" : ", template version " + snapshot.templateVersion));
    return true;
}

bool RemoteConfigClient::RunActivate() {
    Cache snapshot;
    {
        const std::scoped_lock lock(_mutex);
        // Equal sets report no change and skip the file write.
        if (!_cache.fetched || *_cache.fetched == _cache.active) {
            return false;
        }
        // Copied, not moved: IsFresh, Request and later activations still need the fetched set.
        _cache.active = *_cache.fetched;
        snapshot = _cache;
    }
    Keep(snapshot);
    return true;
}

// ---- The kept values ----

void RemoteConfigClient::LoadCache() {
    // Set before any early return, so a cache that starts empty is already marked with its project
    // and app when Keep first writes it.
    _cache.projectId = _app->projectId;
    _cache.appId = _app->appId;
    if (_file.empty()) {
        return;
    }
    RemoveStaleTemporaries(_file);
    auto kept = ReadKeptFile(_file, RemoteConfigProtocol::ParseCache);
    if (kept.damaged) {
        Log(LogType::Warning,
            "Remote configuration: " + *kept.damaged + ", the defaults stay in force until a fetch");
    }
    auto& cache = kept.value;
    if (!cache) {
        return;
    }
    // The file stays on disk until the next Keep overwrites it; the empty cache marked above is
    // used instead.
    if (cache->projectId != _app->projectId || cache->appId != _app->appId) {
        Log(LogType::Log,
            "Remote configuration: the kept values belong to another project or app; they are not used");
        return;
    }
    _cache = std::move(*cache);
}

void RemoteConfigClient::Keep(const Cache& cache) const {
    if (_file.empty()) {
        return;
    }
    std::error_code error;
    // The error is not looked at: if the folder could not be made, the write below fails and is
    // logged. A failed write does not undo the fetch or activation that asked for it.
    std::filesystem::create_directories(_file.parent_path(), error);
    const auto written = WriteFileAtomically(_file, RemoteConfigProtocol::ToJson(cache));
    if (!written) {
        Log(LogType::Error, "Remote configuration: cannot keep the values: " + written.error() +
                                "; they last for this run only");
    }
}

DateTime RemoteConfigClient::Now() const {
    return (_options.clock ? _options.clock : Clock::Current())->UtcNow();
}

void RemoteConfigClient::Log(LogType type, std::string line) const {
    // The closure owns its line and does not capture the client, so a line still queued when the
    // client is destroyed can be written later.
    _mainThread->Post([type, line = std::move(line)] { Logger::Instance().Write(type, line); });
}

void RemoteConfigClient::Enqueue(std::function<void()> work) {
    _worker.Post([this, work = std::move(work)] {
        // Also catches what a caller's completion throws, so the operations queued behind it still
        // run.
        try {
            work();
        } catch (const std::exception& error) {
            Log(LogType::Error, std::string("Remote configuration: ") + error.what());
        }
    });
}

} // namespace Engine
