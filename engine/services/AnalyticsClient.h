#pragma once

#include "engine/services/AnalyticsRecordBuffer.h"
#include "engine/services/HttpTransport.h"
#include "engine/services/IAnalyticsClient.h"
#include "engine/services/MeasurementProtocol.h"
#include "engine/services/RetryPolicy.h"
#ifdef __EMSCRIPTEN__
#include "engine/services/ServiceWorker.h"
#endif

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace Engine {

class AnalyticsDiagnostics;
class AnalyticsEventLog;
class AnalyticsUploadQueue;
class AnalyticsUploader;
class MainThreadQueue;
class PlatformServicesConfig;

// How the client waits, how much it keeps and where its time comes from. Empty hooks take the system's
// clock and a random jitter; tests set them so that every time and delay is known.
struct AnalyticsClientOptions {
    // Events that come close together are written and sent together: the worker waits this long after
    // the first of them.
    std::chrono::milliseconds batchDelay{1000};
    // Uploads that failed for the moment are tried again for as long as the game runs, the waits growing
    // up to the policy's longest (its attempt count is not used: the events wait on disk meanwhile).
    RetryPolicy retry{0, std::chrono::milliseconds(2000), std::chrono::milliseconds(300'000),
                      std::chrono::milliseconds(300'000)};
    HttpTimeouts timeouts{std::chrono::seconds(5), std::chrono::seconds(15), std::chrono::seconds(15)};
    std::size_t maxLogBytes = 1 << 20;
    std::size_t maxQueuedEvents = 500;
    std::size_t maxAnswerBytes = 64 * 1024;
    std::string userAgent = "Korvane";
    // Microseconds since 1970, UTC.
    std::function<std::int64_t()> unixMicrosNow;
    // Uniform in [0, 1].
    std::function<double()> jitter;
};

// The game's analytics client. Every event goes to a local JSON-lines log in the data folder's
// "Analytics" folder (AnalyticsEventLog). When the "analytics" section of the platform services
// configuration has an API secret and a measurement id (or a Firebase app id, with an app-instance id
// from the platform), events are also uploaded by the collect protocol (MeasurementProtocol): checked
// against its limits, kept in an offline queue on disk (AnalyticsUploadQueue) until the service has them,
// sent in batches, and retried with growing waits when the service or the network cannot take them now.
// Without that configuration (the shipped one) nothing leaves the machine.
//
// LogEvent and SetUserProperty only append to a buffer and return; a worker thread owned by the client
// does the writing and the sending, and reports to the engine log through the main-thread queue. The
// destructor writes and stores everything logged before it (it does not wait for a last upload: what
// is left is sent by the next start) and joins the worker.
class AnalyticsClient final : public IAnalyticsClient {
public:
    static constexpr std::string_view FolderName = "Analytics";
    static constexpr std::string_view ClientIdFileName = "client-id.json";

    AnalyticsClient(const PlatformServicesConfig& config, std::filesystem::path dataFolder,
                    std::shared_ptr<MainThreadQueue> mainThread, AnalyticsClientOptions options = {});
    ~AnalyticsClient() override;
    AnalyticsClient(const AnalyticsClient&) = delete;
    AnalyticsClient& operator=(const AnalyticsClient&) = delete;

    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    // A platform build whose analytics library issues an app-instance id hands it over here; with a
    // Firebase app id configured, later uploads then go to the app stream.
    void SetAppInstanceId(std::string_view id);

    // Blocks until everything logged before the call is in the local log and, when uploading, in the
    // offline queue on disk. For tools and tests; a frame never needs it.
    void Flush();

    // Whether the configuration lets events leave the machine.
    [[nodiscard]] bool UploadsConfigured() const { return _uploader != nullptr; }

private:
    // Beyond this much waiting for the worker, new events are dropped (and counted) rather than let a
    // stalled worker fill the memory. A game logs far less than this between two of the worker's rounds.
    static constexpr std::size_t MaxPendingBytes = 8 << 20;

    void ReadConfiguration(const PlatformServicesConfig& config);
    void LoadClientId();
    template <class AppendRecord>
    void Append(AppendRecord&& append);

    // The worker thread and what only it touches.
    void Run();
    void RunRounds();
#ifdef __EMSCRIPTEN__
    // The browser build has no worker thread: what it would do for a round is done on the event loop after
    // the frame that logged (one round for all of that frame's records), or at once for Flush.
    void RoundNow();
#endif
    void Process(const AnalyticsRecordBuffer& records, std::size_t droppedForRoom);
    void ProcessEvent(AnalyticsRecordBuffer::Record& record);
    void SetUploadProperty(const std::string& name, const std::string& value);
    void Store();
    [[nodiscard]] bool UploadReady() const;
    void Upload();
    [[nodiscard]] std::optional<MeasurementProtocol::Identity> Identity() const;

    AnalyticsClientOptions _options;
    std::filesystem::path _folder;
    std::shared_ptr<AnalyticsDiagnostics> _diagnostics;

    // Set once before the worker starts.
    std::string _measurementId;
    std::string _firebaseAppId;
    std::string _clientId;
    std::unique_ptr<AnalyticsUploader> _uploader;

    // Shared between the game's thread and the worker.
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _flushed;
    AnalyticsRecordBuffer _pending;
    AnalyticsRecordBuffer _spare;
    std::size_t _droppedPending = 0;
    std::uint64_t _flushRequested = 0;
    std::uint64_t _flushDone = 0;
    std::atomic<bool> _stopping = false;
    std::atomic<bool> _uploading = false;
    bool _workerDone = false;

    // The worker's own.
    std::unique_ptr<AnalyticsEventLog> _log;
    std::unique_ptr<AnalyticsUploadQueue> _queue;
    std::vector<std::pair<std::string, std::string>> _loggedProperties;
    std::vector<std::pair<std::string, std::string>> _uploadProperties;
    std::string _appInstanceId;
    bool _logFailing = false;
    bool _storeFailing = false;
    bool _suspended = false;
    bool _waitingForIdentityNoted = false;
    int _retries = 0;
    std::optional<std::chrono::steady_clock::time_point> _nextAttempt;

    std::thread _worker;
#ifdef __EMSCRIPTEN__
    bool _roundPosted = false;
    // Last: gone first, so that a round still posted finds nothing to run.
    ServiceWorker _rounds;
#endif
};

} // namespace Engine
