/*
 * Takes analytics records from the game's thread into a memory buffer and, round by round, writes
 * them to a local log and an upload queue and sends that queue to the service. Append fills
 * _pending under _mutex; the worker swaps it with _spare and runs Process, Store and Upload
 * without the lock, so disk and network work does not hold up logging. Flush callers are released
 * between Store and Upload. The log, queue, properties and retry state are used without a lock
 * once the worker runs, so they must stay on its thread. In the browser build RoundNow takes the
 * same steps on the event loop.
 */
#include "engine/services/AnalyticsClient.h"

#include "engine/app/MainThreadQueue.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/DamagedFile.h"
#include "engine/services/AnalyticsDiagnostics.h"
#include "engine/services/AnalyticsEventLog.h"
#include "engine/services/AnalyticsUploadQueue.h"
#include "engine/services/AnalyticsUploader.h"
#include "engine/services/PlatformServicesConfig.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>
#include <system_error>

namespace Engine {

namespace {

constexpr std::string_view Section = "analytics";
constexpr std::string_view DefaultEndpoint = "https://www.google-analytics.com";
constexpr std::size_t MaxIdLength = 100;

// The system clock, because events carry calendar time; the waits between upload attempts use the
// steady clock instead.
std::int64_t SystemUnixMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// An identifier that goes into a request as it is: plain printable characters only.
bool IsPlainId(std::string_view id) {
    // From 1 to 100 characters. The '.' has to stay in the set: ids from NewClientId contain one,
    // and LoadClientId checks them here when it reads them back.
    return !id.empty() && id.size() <= MaxIdLength && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_' || c == '.' || c == ':';
    });
}

// A web client id in the usual form: a random number and the second of its making.
std::string NewClientId(std::int64_t unixMicros) {
    std::random_device device;
    // The range gives ten digits every time. With a clock at 1'700'000'000'123'456 microseconds
    // the id ends in ".1700000000".
    const auto random = std::uniform_int_distribution<std::uint32_t>(1'000'000'000U, 2'147'483'647U)(device);
    return std::to_string(random) + "." + std::to_string(unixMicros / 1'000'000);
}

// Tenths are cut, not rounded: 999 ms gives "999 ms" and 2350 ms gives "2.3 s" (2350 / 1000 = 2,
// then 350 / 100 = 3).
std::string DelayText(std::chrono::milliseconds delay) {
    if (delay < std::chrono::seconds(1)) {
        return std::to_string(delay.count()) + " ms";
    }
    return std::to_string(delay.count() / 1000) + "." + std::to_string(delay.count() % 1000 / 100) + " s";
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& part : parts) {
        joined += joined.empty() ? "" : "; ";
        joined += part;
    }
    return joined;
}

// Keeps one entry per name: a repeated name gets its new value in place, so the order of first
// setting stays.
void SetNamed(std::vector<std::pair<std::string, std::string>>& values, const std::string& name,
              const std::string& value) {
    const auto same =
        std::find_if(values.begin(), values.end(), [&](const auto& entry) { return entry.first == name; });
    if (same != values.end()) {
        same->second = value;
    } else {
        values.emplace_back(name, value);
    }
}

} // namespace

AnalyticsClient::AnalyticsClient(const PlatformServicesConfig& config, std::filesystem::path dataFolder,
                                 std::shared_ptr<MainThreadQueue> mainThread, AnalyticsClientOptions options)
    : _options(std::move(options)),
      _diagnostics(std::make_shared<AnalyticsDiagnostics>(std::move(mainThread))) {
    if (!_options.unixMicrosNow) {
        _options.unixMicrosNow = SystemUnixMicros;
    }
    if (!_options.jitter) {
        _options.jitter = RetryPolicy::RandomJitter;
    }
    // Without a folder there is no log, queue or uploader, but rounds still run: they empty the
    // pending buffer and let Flush return.
    if (dataFolder.empty()) {
        _diagnostics->Warning("there is no data folder: events are neither recorded nor sent");
    } else {
        _folder = std::move(dataFolder) / FolderName;
        _log = std::make_unique<AnalyticsEventLog>(_folder, _options.maxLogBytes);
        ReadConfiguration(config);
    }
#ifdef __EMSCRIPTEN__
    // There is no worker here to do this loading, which Run does at its start in the other builds.
    if (_queue) {
        _queue->Load(*_diagnostics);
        if (!_measurementId.empty()) {
            LoadClientId();
        }
    }
#else
    // Started last, since the worker reads the options, folder, ids, log, queue and uploader set
    // above without taking the lock.
    _worker = std::thread([this] { Run(); });
#endif
}

AnalyticsClient::~AnalyticsClient() {
#ifdef __EMSCRIPTEN__
    RoundNow();
    _diagnostics->WriteWaiting();
    return;
#endif
    {
        // Set under the mutex although it is atomic: the worker tests it in its wait conditions
        // while holding the lock, so the change cannot slip in between the test and the sleep and
        // lose the wake-up. It is atomic because Upload reads it without the lock.
        const std::scoped_lock lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    // An upload in flight is cut short: its events stay queued for the next start.
    std::unique_lock lock(_mutex);
    // Stop is asked for again every 20 ms, because the worker may have passed its _stopping test
    // and set _uploading after this thread looked. The wait releases the mutex, which the worker
    // needs for its last round.
    while (!_workerDone) {
        if (_uploading && _uploader) {
            _uploader->Stop();
        }
        _flushed.wait_for(lock, std::chrono::milliseconds(20), [this] { return _workerDone; });
    }
    lock.unlock();
    _worker.join();
    // After the join, so that messages from the worker's last round are included.
    _diagnostics->WriteWaiting();
}

// Creates the uploader and the queue together as its last step. Each early return leaves both
// null, which means local log only; other methods test _uploader and then use _queue on the
// strength of this.
void AnalyticsClient::ReadConfiguration(const PlatformServicesConfig& config) {
    std::string apiSecret = config.Text(Section, "apiSecret");
    _measurementId = config.Text(Section, "measurementId");
    _firebaseAppId = config.Text(Section, "firebaseAppId");
    const bool hasStream = !_measurementId.empty() || !_firebaseAppId.empty();
    if (apiSecret.empty() && !hasStream) {
        return; // The shipped configuration: the local log only.
    }
    if (apiSecret.empty() || !hasStream) {
        _diagnostics->Warning("uploads need an API secret and a measurement id or a Firebase app id in the "
                              "\"analytics\" configuration; events stay in the local log");
        return;
    }
    // An empty id passes, as one of the two is enough. One bad id turns uploads off even when the
    // other is good.
    for (const std::string* id : {&_measurementId, &_firebaseAppId}) {
        if (!id->empty() && !IsPlainId(*id)) {
            _diagnostics->Warning(
                "the configured measurement id or Firebase app id holds characters no id has; "
                "events stay in the local log");
            return;
        }
    }
    const std::string endpointText = config.Text(Section, "endpoint");
    const auto endpoint = HttpEndpoint::Parse(endpointText.empty() ? DefaultEndpoint : endpointText);
    if (!endpoint) {
        _diagnostics->Warning("the analytics endpoint: " + endpoint.error() +
                              "; events stay in the local log");
        return;
    }
    // Must be a JSON boolean: the string "true" counts as false, and so does a missing entry.
    const auto validate = config.Section(Section).find("validate");
    const bool validating =
        validate != config.Section(Section).end() && validate->is_boolean() && validate->get<bool>();
    _uploader =
        std::make_unique<AnalyticsUploader>(*endpoint, std::move(apiSecret), validating, _options.timeouts,
                                            _options.userAgent, _options.maxAnswerBytes);
    _queue = std::make_unique<AnalyticsUploadQueue>(_folder, _options.maxQueuedEvents);
    _diagnostics->Info("events are uploaded to " + endpoint->Host() +
                       (validating ? " for validation only: the service records none of them" : ""));
}

// ---- The game's thread -------------------------------------------------------------------------------

template <class AppendRecord>
void AnalyticsClient::Append(AppendRecord&& append) {
    bool wake = false;
    {
        const std::scoped_lock lock(_mutex);
        // Tested before the record is added, so the last one accepted may carry the buffer past
        // the limit of 8'388'608 bytes. The count of dropped records is reported by the next
        // round.
        if (_pending.Bytes() >= MaxPendingBytes) {
            ++_droppedPending;
            return;
        }
        // The worker needs waking only for the first record of a round; it gathers the rest itself.
        wake = _pending.Empty();
        // Runs under the lock, because the worker swaps this same buffer away.
        append(_pending);
    }
    if (wake) {
        _wake.notify_one();
    }
#ifdef __EMSCRIPTEN__
    // The first record of a frame posts the round and later ones find the flag set. The flag is
    // cleared before the round runs, so a record logged afterwards posts a new one.
    if (!std::exchange(_roundPosted, true)) {
        _rounds.Post([this] {
            _roundPosted = false;
            RoundNow();
        });
    }
#endif
}

void AnalyticsClient::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    // Read at the call, so the batch delay and a busy worker do not shift the event's time.
    const std::int64_t now = _options.unixMicrosNow();
    Append([&](AnalyticsRecordBuffer& pending) { pending.AppendEvent(now, name, parameters); });
}

void AnalyticsClient::SetUserProperty(std::string_view name, std::string_view value) {
    Append([&](AnalyticsRecordBuffer& pending) { pending.AppendUserProperty(name, value); });
}

void AnalyticsClient::SetAppInstanceId(std::string_view id) {
    Append([&](AnalyticsRecordBuffer& pending) { pending.AppendAppInstanceId(id); });
}

void AnalyticsClient::Flush() {
#ifdef __EMSCRIPTEN__
    RoundNow();
    return;
#endif
    std::unique_lock lock(_mutex);
    // A ticket is settled by a round that took the buffer after the ticket was drawn. If tickets 4
    // and 5 are both drawn before the swap, that round sets _flushDone to 5 and releases both
    // callers. A worker that has ended releases them too, as no round would follow.
    const std::uint64_t ticket = ++_flushRequested;
    _wake.notify_all();
    _flushed.wait(lock, [&] { return _flushDone >= ticket || _workerDone; });
}

// ---- The worker --------------------------------------------------------------------------------------

void AnalyticsClient::Run() {
    // An exception leaving a thread function would end the program. Here it ends the worker's
    // rounds, and _workerDone then frees Flush and the destructor from waiting for them.
    try {
        if (_queue) {
            _queue->Load(*_diagnostics);
            // The client id identifies the web stream, so without a measurement id no id file is
            // read or made.
            if (!_measurementId.empty()) {
                LoadClientId();
            }
        }
        RunRounds();
    } catch (const std::exception& error) {
        _diagnostics->Error(std::string("the worker stopped: ") + error.what());
    }
    {
        const std::scoped_lock lock(_mutex);
        _workerDone = true;
    }
    _flushed.notify_all();
}

// Reuses the stored id so that an install keeps its identity between starts. A damaged file is set
// aside before a new id is written under the same name.
void AnalyticsClient::LoadClientId() {
    const std::filesystem::path path = _folder / ClientIdFileName;
    std::error_code error;
    // symlink_status does not follow links, so a link whose target is gone counts as present and
    // is handled as a damaged file.
    if (std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        const auto text = ReadTextFile(path);
        // With false as its last argument, parse returns a discarded value instead of throwing.
        // Unreadable text, bad JSON and JSON that is not an object therefore all lead to end(),
        // like a missing "clientId".
        const auto document = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        const auto id = document.is_object() ? document.find("clientId") : document.end();
        if (id != document.end() && id->is_string() && IsPlainId(id->get_ref<const std::string&>())) {
            _clientId = id->get<std::string>();
            return;
        }
        const auto aside = SetDamagedFileAside(path);
        _diagnostics->Warning(
            "the client id file '" + path.string() + "' is damaged; " +
            (aside ? "moved to '" + aside->string() + "'" : "it stays (" + aside.error() + ")") +
            " and this install gets a new client id");
    }
    // Set before the write, so this run uploads under the new id even when the file cannot be
    // kept.
    _clientId = NewClientId(_options.unixMicrosNow());
    std::filesystem::create_directories(_folder, error);
    const auto written = WriteFileAtomically(path, nlohmann::json{{"clientId", _clientId}}.dump());
    if (!written) {
        _diagnostics->Error("the client id could not be kept (" + written.error() +
                            "); the next start makes another one");
    }
}

void AnalyticsClient::RunRounds() {
    std::unique_lock lock(_mutex);
    // Evaluated with the lock held. Records, an open flush ticket, the stop request or a queue
    // that may be sent now each start a round.
    const auto wanted = [this] {
        return _stopping || _flushRequested > _flushDone || !_pending.Empty() || UploadReady();
    };
    while (true) {
        if (_nextAttempt && !_suspended) {
            _wake.wait_until(lock, *_nextAttempt, wanted);
        } else {
            _wake.wait(lock, wanted);
        }
        // Gathers a batch. Further records do not restart this wait, so a steady stream cannot put
        // off the write; a flush or a stop ends it early.
        if (!_stopping && _flushRequested == _flushDone && !_pending.Empty()) {
            _wake.wait_for(lock, _options.batchDelay,
                           [this] { return _stopping || _flushRequested > _flushDone; });
        }
        // Cleared before the swap, so that the game's thread goes on with an empty buffer.
        _spare.Clear();
        _spare.Swap(_pending);
        const std::size_t droppedPending = std::exchange(_droppedPending, 0);
        // Read under the same lock as the swap, so both values match the records taken. If 3 is
        // read here and a fourth Flush arrives during Process, _flushDone becomes 3 and the fourth
        // waits for the next round.
        const std::uint64_t flushTarget = _flushRequested;
        const bool stopping = _stopping;
        lock.unlock();

        Process(_spare, droppedPending);
        Store();
        lock.lock();
        // Set after Store, since Flush promises that the records are on disk, and before Upload,
        // so that its callers do not wait for this round's sending.
        _flushDone = flushTarget;
        lock.unlock();
        _flushed.notify_all();
        // Uses the value read at the swap: a stop that arrives later gets one more round, which
        // picks up records logged in between. Returning before Upload keeps the network out of the
        // shutdown.
        if (stopping) {
            return;
        }
        Upload();
        lock.lock();
    }
}

#ifdef __EMSCRIPTEN__
void AnalyticsClient::RoundNow() {
    // Caught round by round, so a failed round does not keep later ones from running.
    try {
        _spare.Clear();
        _spare.Swap(_pending);
        Process(_spare, std::exchange(_droppedPending, 0));
        Store();
        Upload();
    } catch (const std::exception& error) {
        _diagnostics->Error(std::string("a round failed: ") + error.what());
    }
}
#endif

void AnalyticsClient::Process(const AnalyticsRecordBuffer& records, std::size_t droppedPending) {
    if (droppedPending > 0) {
        _diagnostics->Error(std::to_string(droppedPending) +
                            " events were dropped: they came faster than they could be recorded");
    }
    const std::uint64_t droppedBefore = _queue ? _queue->DroppedForRoom() : 0;
    // Records are handled in the order they were logged, so a user property applies to the events
    // after it and not to those before.
    for (AnalyticsRecordBuffer::Record& record : records.Records()) {
        switch (record.kind) {
        case AnalyticsRecordBuffer::Kind::Event:
            ProcessEvent(record);
            break;
        case AnalyticsRecordBuffer::Kind::UserProperty:
            // The log keeps the value as given; the upload list holds its own version, checked
            // against the protocol's limits.
            SetNamed(_loggedProperties, record.name, record.value);
            if (_uploader) {
                SetUploadProperty(record.name, record.value);
            }
            break;
        case AnalyticsRecordBuffer::Kind::AppInstanceId:
            if (!IsPlainId(record.name)) {
                _diagnostics->Warning("the app-instance id given is not an id; it is not used");
            } else if (_uploader && !_firebaseAppId.empty()) {
                _appInstanceId = record.name;
            }
            break;
        }
    }
    // DroppedForRoom is a running total: 12 before the round and 15 after it is reported as 3
    // dropped, 15 in all.
    if (_queue && _queue->DroppedForRoom() > droppedBefore) {
        _diagnostics->Warning("the offline queue holds at most " + std::to_string(_options.maxQueuedEvents) +
                              " events: the oldest " +
                              std::to_string(_queue->DroppedForRoom() - droppedBefore) + " were dropped (" +
                              std::to_string(_queue->DroppedForRoom()) + " in all)");
    }
}

// Moves the name and parameters out of the record, which must not be used for them afterwards. The
// event takes the logged properties as they stand at this point.
void AnalyticsClient::ProcessEvent(AnalyticsRecordBuffer::Record& record) {
    AnalyticsEvent event{record.timeMicros, std::move(record.name), std::move(record.parameters),
                         _loggedProperties};
    nlohmann::ordered_json upload;
    if (_uploader) {
        // Checks a separate event with the upload properties, so that the local log still gets the
        // event as it was logged, with any refusal or changes noted beside it.
        auto checked = MeasurementProtocol::CheckEvent(
            AnalyticsEvent{event.timeMicros, event.name, event.parameters, _uploadProperties});
        if (!checked.accepted) {
            upload = {{"refused", checked.refusal}};
            _diagnostics->Warning(event.name + " is not uploaded: " + checked.refusal);
        } else {
            if (!checked.changes.empty()) {
                upload = {{"changes", checked.changes}};
                _diagnostics->Warning(event.name + " is uploaded changed: " + Joined(checked.changes));
            }
            // The queue is there whenever the uploader is, as ReadConfiguration makes both.
            _queue->Push(std::move(*checked.accepted));
        }
    }
    if (_log) {
        const auto appended = _log->Append(AnalyticsEventLog::Line(event, upload));
        if (!appended && !_logFailing) {
            _diagnostics->Error("the local log: " + appended.error());
        }
        _logFailing = !appended;
    }
}

void AnalyticsClient::SetUploadProperty(const std::string& name, const std::string& value) {
    auto checked = MeasurementProtocol::CheckUserProperty(name, value);
    const bool known = std::any_of(_uploadProperties.begin(), _uploadProperties.end(),
                                   [&](const auto& entry) { return entry.first == name; });
    // When the list is full only a new name is refused; a name already held can still change its
    // value, since the count stays the same.
    if (checked.accepted && !known && _uploadProperties.size() == MeasurementProtocol::MaxUserProperties) {
        checked.refusal = "user property '" + name + "' is refused: a request carries at most " +
                          std::to_string(MeasurementProtocol::MaxUserProperties);
        checked.accepted.reset();
    }
    // A refusal leaves an earlier accepted value in place for uploads, while the local log already
    // uses the new one.
    if (!checked.accepted) {
        _diagnostics->Warning("not uploaded: " + checked.refusal);
        return;
    }
    if (!checked.changes.empty()) {
        _diagnostics->Warning("uploaded changed: " + Joined(checked.changes));
    }
    SetNamed(_uploadProperties, checked.accepted->first, checked.accepted->second);
}

void AnalyticsClient::Store() {
    // Reports the first failure of a run and stays quiet until a success resets the flag: fail,
    // fail, success, fail gives two messages.
    const auto report = [this](const tl::expected<void, std::string>& outcome, bool& failing,
                               std::string_view what) {
        if (!outcome && !failing) {
            _diagnostics->Error(std::string(what) + ": " + outcome.error());
        }
        failing = !outcome;
    };
    if (_log) {
        report(_log->Flush(), _logFailing, "the local log");
    }
    if (_queue) {
        report(_queue->SaveIfChanged(), _storeFailing, "the offline queue");
    }
}

// The app stream wins when both are configured, but until an app-instance id arrives events go to
// the web stream. With the app stream alone there is no identity until then.
std::optional<MeasurementProtocol::Identity> AnalyticsClient::Identity() const {
    if (!_firebaseAppId.empty() && !_appInstanceId.empty()) {
        return MeasurementProtocol::Identity{MeasurementProtocol::Stream::App, _appInstanceId};
    }
    if (!_measurementId.empty() && !_clientId.empty()) {
        return MeasurementProtocol::Identity{MeasurementProtocol::Stream::Web, _clientId};
    }
    return std::nullopt;
}

bool AnalyticsClient::UploadReady() const {
    return _uploader && !_suspended && !_queue->Empty() && Identity() &&
           (!_nextAttempt || std::chrono::steady_clock::now() >= *_nextAttempt);
}

void AnalyticsClient::Upload() {
    // Noted once per run. A configured measurement id has its client id by now, so a missing
    // identity means the app stream alone.
    if (_uploader && !_suspended && !_queue->Empty() && !Identity() && !_waitingForIdentityNoted) {
        _waitingForIdentityNoted = true;
        _diagnostics->Warning(
            "an app stream is configured but no app-instance id has been given; events wait in "
            "the offline queue");
    }
    if (!UploadReady()) {
        return;
    }
    const std::int64_t oldest = _options.unixMicrosNow() - MeasurementProtocol::MaxEventAgeMicros;
    if (const std::size_t old = _queue->DropOlderThan(oldest); old > 0) {
        _diagnostics->Warning(std::to_string(old) +
                              " queued events are older than 72 hours, which the service no "
                              "longer takes; they were dropped");
        // Saves the shortened queue, so that the next start does not load the expired events
        // again.
        Store();
    }
    // One batch per pass until the queue is empty, a send fails or the client is stopping.
    while (!_queue->Empty() && !_stopping) {
        // Holds a value: UploadReady found one above, and nothing in this loop clears the ids.
        const auto identity = *Identity();
        const bool web = identity.stream == MeasurementProtocol::Stream::Web;
        const auto request = MeasurementProtocol::NextRequest(_queue->Events(), identity);
        // Marks the time in which the destructor may call Stop on the uploader.
        _uploading = true;
        const auto outcome = _uploader->Send(web ? "measurement_id" : "firebase_app_id",
                                             web ? _measurementId : _firebaseAppId, request.body);
        _uploading = false;
        // Counted before any removal, so it includes the batch just tried.
        const std::string waiting = std::to_string(_queue->Events().size()) + " events";
        switch (outcome.kind) {
        case AnalyticsUploader::Outcome::Kind::Delivered:
            // The events stay queued until delivery is confirmed. Process, which adds to the
            // queue, runs on this same thread, so the front still holds the events that were sent.
            // Messages from a validation do not keep them.
            _queue->DropFront(request.eventCount);
            _retries = 0;
            _nextAttempt.reset();
            for (const auto& message : outcome.validation) {
                _diagnostics->Warning("the validation server reports on " + message.fieldPath + ": " +
                                      message.description + " (" + message.validationCode + ")");
            }
            // Stored batch by batch, so that the next start does not load events already
            // delivered.
            Store();
            break;
        case AnalyticsUploader::Outcome::Kind::TryAgain: {
            // The first failure passes 0, the next 1, and so on; a delivery sets the count back to
            // 0.
            const auto delay = _options.retry.Delay(_retries++, _options.jitter(), outcome.retryAfter);
            _nextAttempt = std::chrono::steady_clock::now() + delay;
            _diagnostics->Warning(outcome.problem + "; trying again in " + DelayText(delay) + " (" + waiting +
                                  " wait)");
            return;
        }
        case AnalyticsUploader::Outcome::Kind::Stop:
            // Nothing clears this during the run. New events are still checked, queued and saved,
            // ready for the next start.
            _suspended = true;
            _diagnostics->Warning(outcome.problem + "; uploads stop until the next start and the " + waiting +
                                  " waiting are kept");
            return;
        }
    }
}

} // namespace Engine
