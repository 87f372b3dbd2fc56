/*
 * Runs the analytics client against a fake service on loopback and checks what it uploads, what it
 * keeps on disk and what it writes to the log. An event goes to the local event log and, when
 * uploads are configured and its name is accepted, through the offline queue to the service.
 * Several tests end one client and start another on the same folder, because the queue's file is
 * what carries events over. Files are mostly read after the client's scope has closed, when its
 * writing is over.
 */
#include "engine/app/MainThreadQueue.h"
#include "engine/core/AtomicFile.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/AnalyticsEventLog.h"
#include "engine/services/AnalyticsUploadQueue.h"
#include "engine/services/PlatformServicesConfig.h"
#include "tests/engine/services/FakeMeasurementService.h"
#include "tests/support/HeadlessApp.h"

#include <atomic>
#include <fstream>
#include <gmock/gmock.h>
#include <sstream>

namespace {

using Engine::AnalyticsClient;
using Engine::AnalyticsParameter;
using ::testing::HasSubstr;
using TestSupport::FakeMeasurementService;
using Json = nlohmann::json;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* Secret = "s3cr3t-Value_42";
constexpr const char* MeasurementId = "G-KORVANE01";
constexpr const char* AppId = "1:1234567890:android:0a1b2c3d";
// 2026-03-05 07:04:09.123456 UTC
constexpr std::int64_t Start = 1'772'694'249'123'456;
// In microseconds, like the event times: 3,600 seconds of 1,000,000 each.
constexpr std::int64_t Hour = 3'600'000'000;

std::vector<std::string> TextLines(const fs::path& path) {
    std::vector<std::string> lines;
    // A file that cannot be opened gives no lines rather than an error, so the tests check the
    // number of lines before they look into one.
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<Json> JsonLines(const fs::path& path) {
    std::vector<Json> lines;
    for (const std::string& line : TextLines(path)) {
        // Parsing without exceptions turns a broken line into a discarded value that still counts
        // as a line, so damage shows up in the comparisons instead of ending the test here.
        lines.push_back(Json::parse(line, nullptr, false));
    }
    return lines;
}

// A file that cannot be read comes back as an empty text. QueuedEvents turns that into null, while
// the places that parse with exceptions on need the file to be there.
std::string FileText(const fs::path& path) {
    return Engine::ReadTextFile(path).value_or("");
}

// The data folder of one install, a fake of the service on loopback and a client pointed at it. Time is
// the test's: every event carries `now`. Waits are a few milliseconds, with the largest jitter.
class AnalyticsClientTest : public ::testing::Test {
protected:
    AnalyticsClientTest() {
        options.batchDelay = 5ms;
        // With the jitter fixed, the waits named in the log are exact and can be compared as text:
        // 1 ms at first, doubling up to 4 ms, and at most 3 ms where the service itself asks for a
        // wait.
        options.retry.baseDelay = 1ms;
        options.retry.maxDelay = 4ms;
        options.retry.maxRetryAfter = 3ms;
        // Reads the member at each call, so the clock follows a test that moves the time while a
        // client is running.
        options.unixMicrosNow = [this] { return now.load(); };
        options.jitter = [] { return 1.0; };
    }

    [[nodiscard]] Engine::PlatformServicesConfig Config(const Json& changes = Json::object()) const {
        Json analytics = {{"measurementId", MeasurementId},
                          {"apiSecret", Secret},
                          {"firebaseAppId", ""},
                          {"endpoint", service.BaseUrl()}};
        // Whole keys are replaced, so a test passes just what differs: an empty measurementId
        // takes the web stream away, and another endpoint leads past the fake service.
        analytics.update(changes);
        return Engine::PlatformServicesConfig::FromJson({{"analytics", analytics}}, nullptr);
    }
    std::unique_ptr<AnalyticsClient> StartClient(const Engine::PlatformServicesConfig& config) {
        // A test has to change the options before this call. Clients started one after another get
        // the same data folder, which is how one finds the queue left by the last.
        return std::make_unique<AnalyticsClient>(config, data.Path(), mainThread, options);
    }
    // An endpoint that refuses the connection, so that uploads fail and the events stay in the
    // queue's file.
    static std::string Unreachable() {
        return "http://127.0.0.1:" + std::to_string(TestSupport::ClosedPort());
    }

    // Runs what the client posted to the game's thread until `done` holds (at most 10 s).
    template <class Predicate>
    bool Until(Predicate done) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < deadline) {
            // Draining comes before the check because a report waiting in this queue is not in the
            // log until it has run; the test's own thread stands in for the game's.
            mainThread->Drain();
            if (done()) {
                return true;
            }
            std::this_thread::yield();
        }
        return false;
    }
    bool UntilLogged(std::string_view text) {
        return Until([&] { return log.Contains(text); });
    }
    // The count covers everything taken since the test began, from all its clients, so a loop over
    // cases has to add to its earlier count. An event that was taken may still be in the client's
    // queue, as the answer may not have been heard yet.
    bool UntilTaken(std::size_t events) {
        return service.WaitFor(
            [events](const FakeMeasurementService& s) { return s.TakenCount() >= events; });
    }
    // Until the client has heard the service's answers and emptied its offline queue.
    bool UntilDelivered() {
        return Until([this] {
            // A missing or unreadable file gives null and not an empty list, so the wait goes on
            // until the file exists and holds no events.
            const Json queued = QueuedEvents();
            return queued.is_array() && queued.empty();
        });
    }

    void Log(AnalyticsClient& client, std::string_view name,
             std::vector<AnalyticsParameter> parameters = {}) {
        client.LogEvent(name, parameters);
        // One second per event keeps the times apart and predictable: event i of a run carries
        // Start + i * 1,000,000.
        now += 1'000'000;
    }

    [[nodiscard]] fs::path Folder() const { return data.Path() / AnalyticsClient::FolderName; }
    // The events in the offline queue's file; null when there is no such file.
    [[nodiscard]] Json QueuedEvents() const {
        const Json queue =
            Json::parse(FileText(Folder() / Engine::AnalyticsUploadQueue::FileName), nullptr, false);
        return queue.is_object() ? queue.value("events", Json()) : Json();
    }
    // No log line and no file of the install holds the API secret.
    void ExpectSecretKept() const {
        for (const auto& line : log.Texts()) {
            EXPECT_THAT(line, ::testing::Not(HasSubstr(Secret)));
        }
        for (const auto& entry : fs::recursive_directory_iterator(data.Path())) {
            EXPECT_THAT(FileText(entry.path()), ::testing::Not(HasSubstr(Secret))) << entry.path();
        }
    }

    // Members are destroyed from the last to the first, so the log capture stays in place until
    // the service and the folder are gone.
    TestSupport::LogCapture log;
    TestSupport::TempFolder data;
    FakeMeasurementService service{Secret};
    std::shared_ptr<Engine::MainThreadQueue> mainThread = std::make_shared<Engine::MainThreadQueue>();
    // Atomic, so that a client may ask for the time on a thread of its own while the test moves it
    // on.
    std::atomic<std::int64_t> now = Start;
    Engine::AnalyticsClientOptions options;
};

TEST_F(AnalyticsClientTest, WithoutUploadConfigurationEventsStayInTheLocalLog) {
    const auto shipped = Engine::PlatformServicesConfig::Load(
        fs::path(KORVANE_RESOURCES_DIR) / "Services" / Engine::PlatformServicesConfig::FileName, {});
    // A secret without a stream says so, and sends nothing either.
    const auto secretOnly = Config({{"measurementId", ""}});
    for (const auto* config : {&shipped, &secretOnly}) {
        // Each client ends with its round of the loop, so the two write to one log file in turn,
        // one event each.
        auto client = StartClient(*config);
        EXPECT_FALSE(client->UploadsConfigured());
        client->SetUserProperty("Korvane_ComplexityBranch", "Base");
        Log(*client, "Korvane_FINISH",
            {{"Korvane_level_id", std::string("7")},
             {"Korvane_time", 41.5},
             {"Korvane_count", std::int64_t{3}}});
        client->Flush();
    }
    mainThread->Drain();

    const auto lines = JsonLines(Folder() / Engine::AnalyticsEventLog::FileName);
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0],
              (Json{{"time", "2026-03-05T07:04:09.123Z"},
                    {"name", "Korvane_FINISH"},
                    {"parameters", {{"Korvane_level_id", "7"}, {"Korvane_time", 41.5}, {"Korvane_count", 3}}},
                    {"userProperties", {{"Korvane_ComplexityBranch", "Base"}}}}));
    // The second client's event, one second on. The log keeps milliseconds, so 123,456
    // microseconds come out as .123.
    EXPECT_EQ(lines[1]["time"], "2026-03-05T07:04:10.123Z");
    EXPECT_EQ(service.Requests().size(), 0U);
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(Folder())) {
        files.push_back(entry.path().filename().string());
    }
    EXPECT_THAT(files, ::testing::ElementsAre(Engine::AnalyticsEventLog::FileName))
        << "no queue, no client id";
    // Two clients leave exactly one message: having no upload settings at all is a normal state
    // and stays silent.
    EXPECT_EQ(log.Texts(),
              std::vector<std::string>{
                  "Analytics: uploads need an API secret and a measurement id or a Firebase app id in "
                  "the \"analytics\" configuration; events stay in the local log"});
}

TEST_F(AnalyticsClientTest, TheLocalLogRotatesWithinItsBoundAndClosesOffALineCutShort) {
    options.maxLogBytes = 2000;
    fs::create_directories(Folder());
    // The text has no line end, so without closing it off the client would append its first event
    // to the same line and make both unreadable.
    std::ofstream(Folder() / Engine::AnalyticsEventLog::FileName) << R"({"time":"2026-03-05T07:0)";
    {
        auto client = StartClient(Config({{"apiSecret", ""}, {"measurementId", ""}}));
        // A line takes close to 100 bytes, so 60 events need nearly 6,000 against the 4,000 that
        // two files may hold, and the oldest have to go.
        for (int i = 0; i < 60; ++i) {
            Log(*client, "Korvane_START", {{"Korvane_level_id", std::to_string(i)}});
        }
    }
    const auto previous = JsonLines(Folder() / Engine::AnalyticsEventLog::PreviousFileName);
    const auto current = JsonLines(Folder() / Engine::AnalyticsEventLog::FileName);
    EXPECT_LE(fs::file_size(Folder() / Engine::AnalyticsEventLog::FileName), 2000U);
    EXPECT_LE(fs::file_size(Folder() / Engine::AnalyticsEventLog::PreviousFileName), 2000U);
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(previous.empty());
    EXPECT_EQ(current.back()["parameters"]["Korvane_level_id"], "59") << "the newest events are kept";
    // The two files hold the newest events without a gap; the oldest went with the first generation.
    std::vector<Json> kept = previous;
    kept.insert(kept.end(), current.begin(), current.end());
    // The ids must run on without a break across both files. As the newest is 59, 35 kept lines
    // would have to start at 25.
    const int first = std::stoi(kept.front()["parameters"]["Korvane_level_id"].get<std::string>());
    EXPECT_GT(first, 0);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(kept[i]["parameters"]["Korvane_level_id"], std::to_string(first + static_cast<int>(i)));
    }
    // Just one earlier generation is kept, however often the log turns over.
    EXPECT_FALSE(fs::exists(Folder() / "events.2.jsonl"));
}

TEST_F(AnalyticsClientTest, UploadsEveryEventInBatchesWithinTheProtocolLimits) {
    // Texts of 100 three-byte characters: 25 of them make an event of some 8 kB.
    std::string euros;
    // Each text has 100 characters but 300 bytes. Texts are cut at 100 characters, so these sit
    // right at the limit if the length is counted in characters, and far beyond it if counted in
    // bytes.
    for (int c = 0; c < 100; ++c) {
        euros += "\xE2\x82\xAC";
    }
    std::vector<AnalyticsParameter> large;
    for (int p = 0; p < 25; ++p) {
        large.push_back({"parameter_" + std::to_string(p), euros});
    }
    {
        auto client = StartClient(Config());
        ASSERT_TRUE(client->UploadsConfigured());
        for (int i = 0; i < 30; ++i) {
            Log(*client, "Korvane_START", {{"Korvane_level_id", std::to_string(i)}});
        }
        client->SetUserProperty("Korvane_ComplexityBranch", "BranchB");
        for (int i = 30; i < 60; ++i) {
            Log(*client, "Korvane_START", {{"Korvane_level_id", std::to_string(i)}});
        }
        for (int i = 0; i < 20; ++i) {
            Log(*client, "Korvane_heavy", large);
        }
        // 60 small events and 20 large ones. The second wait lets the client hear the last answer,
        // so that it ends with an empty queue.
        ASSERT_TRUE(UntilTaken(80));
        ASSERT_TRUE(UntilDelivered());
    }
    EXPECT_THAT(service.Problems(), ::testing::IsEmpty());
    const auto taken = service.Taken();
    ASSERT_EQ(taken.size(), 80U);
    for (std::size_t i = 0; i < 60; ++i) {
        EXPECT_EQ(taken[i]["params"]["Korvane_level_id"], std::to_string(i));
        EXPECT_EQ(taken[i]["timestamp_micros"], Start + static_cast<std::int64_t>(i) * 1'000'000);
    }
    const std::string clientId =
        Json::parse(FileText(Folder() / AnalyticsClient::ClientIdFileName))["clientId"];
    EXPECT_THAT(clientId, ::testing::MatchesRegex("[0-9]{10}\\.[0-9]{10}"));
    bool heavyAlone = false;
    for (const auto& request : service.Requests()) {
        EXPECT_EQ(request.measurementId, MeasurementId);
        EXPECT_EQ(request.body["client_id"], clientId);
        const auto& events = request.body["events"];
        // The property travels with the events logged after it was set, and only with them.
        const int level = std::stoi(events[0]["params"].value("Korvane_level_id", "60"));
        // Large events have no level id and count as 60, so requests that begin with one must
        // carry the property too.
        EXPECT_EQ(request.body.contains("user_properties"), level >= 30) << level;
        // At some 8 kB each, 13 large events already pass 100,000 bytes. A request that heavy with
        // fewer than 25 events was therefore not filled by count.
        heavyAlone = heavyAlone || (events.size() < 25 && events.back()["name"] == "Korvane_heavy" &&
                                    request.bodyBytes > 100'000);
    }
    EXPECT_TRUE(heavyAlone) << "large events fill a request by its size before its count";
    ExpectSecretKept();
}

TEST_F(AnalyticsClientTest, ChangedAndRefusedEventsSayWhyInBothLogs) {
    {
        auto client = StartClient(Config());
        Log(*client, "first_open");
        Log(*client, "Korvane_TUTORIAL", {{"Korvane_step", std::string(150, 's')}});
        // Two events are logged but one is expected here, because the refused one goes no further
        // than the local log.
        ASSERT_TRUE(UntilTaken(1));
        client->Flush();
    }
    const auto taken = service.Taken();
    ASSERT_EQ(taken.size(), 1U);
    EXPECT_EQ(taken[0]["params"]["Korvane_step"], std::string(100, 's'));

    const auto lines = JsonLines(Folder() / Engine::AnalyticsEventLog::FileName);
    ASSERT_EQ(lines.size(), 2U);
    // The local log adds an upload entry that tells what became of the event: either refused with
    // the reason, or changes with a list of what was altered.
    EXPECT_EQ(lines[0]["upload"],
              (Json{{"refused", "the event name 'first_open' is refused: the name is reserved"}}));
    EXPECT_EQ(lines[1]["parameters"]["Korvane_step"], std::string(150, 's'))
        << "the local log keeps the event whole";
    EXPECT_EQ(lines[1]["upload"],
              (Json{{"changes", {"parameter 'Korvane_step' cut to 100 characters (was 150)"}}}));
    EXPECT_TRUE(
        log.Contains("Analytics: first_open is not uploaded: the event name 'first_open' is refused"));
    EXPECT_TRUE(
        log.Contains("Analytics: Korvane_TUTORIAL is uploaded changed: parameter 'Korvane_step' cut"));
}

TEST_F(AnalyticsClientTest, ThrottlingAndServerErrorsAreRetriedWithGrowingWaits) {
    // Three scripted failures come before the fake's usual answer, so the batch goes out four
    // times and is taken once.
    service.Script({{503}, {429, "", {{"Retry-After", "7"}}}, {500}});
    {
        auto client = StartClient(Config());
        Log(*client, "Korvane_START");
        Log(*client, "Korvane_FINISH");
        ASSERT_TRUE(UntilTaken(2));
        ASSERT_TRUE(UntilDelivered());
    }
    const auto requests = service.Requests();
    ASSERT_EQ(requests.size(), 4U);
    // A retry repeats the same body: the batch is not regrouped, and its events keep the times at
    // which they were logged.
    for (const auto& request : requests) {
        EXPECT_EQ(request.body, requests.front().body);
    }
    // Doubling from 1 ms, the service's Retry-After cut to the longest wait allowed, the cap at 4 ms.
    EXPECT_TRUE(log.Contains("Analytics: HTTP 503; trying again in 1 ms (2 events wait)"));
    // The service asks for 7 seconds and gets 3 ms. This failure still counts in the doubling of
    // 1, 2, 4, which is why the next wait is 4 ms and not 2.
    EXPECT_TRUE(log.Contains("Analytics: HTTP 429; trying again in 3 ms (2 events wait)"));
    EXPECT_TRUE(log.Contains("Analytics: HTTP 500; trying again in 4 ms (2 events wait)"));
}

TEST_F(AnalyticsClientTest, TheNextStartSendsWhatThisOneCouldNot) {
    {
        auto client = StartClient(Config({{"endpoint", Unreachable()}}));
        Log(*client, "Korvane_START", {{"Korvane_level_id", std::string("1")}});
        // Replaces the second that Log added. At Start + 73 hours the next two events are about 71
        // hours old and within the limit of 72, while the first is 73 hours old.
        now = Start + 2 * Hour;
        Log(*client, "Korvane_FINISH", {{"Korvane_level_id", std::string("1")}});
        Log(*client, "Korvane_START", {{"Korvane_level_id", std::string("2")}});
        // Waits for a failed attempt, so that the queue is shown to survive a failure and not
        // merely an early end.
        ASSERT_TRUE(UntilLogged("trying again in"));
    }
    EXPECT_TRUE(log.Contains("Analytics: no answer from 127.0.0.1 (Connection); trying again in 1 ms"));
    ASSERT_EQ(QueuedEvents().size(), 3U);
    const Json clientId = Json::parse(FileText(Folder() / AnalyticsClient::ClientIdFileName));

    // Three days later the first event is too old for the service; the others go, at their own times.
    now = Start + 73 * Hour;
    {
        auto client = StartClient(Config());
        ASSERT_TRUE(UntilTaken(2));
        ASSERT_TRUE(UntilDelivered());
    }
    const auto taken = service.Taken();
    ASSERT_EQ(taken.size(), 2U);
    EXPECT_EQ(taken[0]["name"], "Korvane_FINISH");
    EXPECT_EQ(taken[0]["timestamp_micros"], Start + 2 * Hour);
    EXPECT_EQ(taken[1]["params"]["Korvane_level_id"], "2");
    EXPECT_EQ(service.Requests().front().body["client_id"], clientId["clientId"])
        << "one client id per install";
    EXPECT_TRUE(log.Contains("Analytics: 1 queued events are older than 72 hours"));
}

TEST_F(AnalyticsClientTest, TheOfflineQueueDropsItsOldestEventsBeyondItsBound) {
    options.maxQueuedEvents = 5;
    {
        auto client = StartClient(Config({{"endpoint", Unreachable()}}));
        // Events 0 to 7 meet a bound of 5: 0, 1 and 2 are dropped, and 3 to 7 are left in the file
        // for the next client to send.
        for (int i = 0; i < 8; ++i) {
            Log(*client, "Korvane_START", {{"Korvane_level_id", std::to_string(i)}});
        }
        client->Flush();
    }
    EXPECT_TRUE(log.Contains(
        "Analytics: the offline queue holds at most 5 events: the oldest 3 were dropped (3 in all)"));
    {
        auto client = StartClient(Config());
        ASSERT_TRUE(UntilTaken(5));
    }
    std::vector<std::string> levels;
    for (const auto& event : service.Taken()) {
        levels.push_back(event["params"]["Korvane_level_id"]);
    }
    EXPECT_THAT(levels, ::testing::ElementsAre("3", "4", "5", "6", "7"));
}

TEST_F(AnalyticsClientTest, ADamagedQueueFileIsSetAsideAndNotTrusted) {
    // A well-formed queue file, so that the half taken from it below is damaged by its missing end
    // alone.
    const std::string valid = Json{{"version", 1},
                                   {"dropped", 0},
                                   {"events",
                                    {{{"time", Start},
                                      {"name", "Korvane_START"},
                                      {"params", Json::object()},
                                      {"userProperties", Json::object()}}}}}
                                  .dump();
    const std::vector<std::pair<std::string, std::string>> damaged = {
        {"not JSON", "\x01\x02garbage"},
        {"cut short", valid.substr(0, valid.size() / 2)},
        {"another version", R"({"version": 2, "events": []})"},
        {"no list", R"({"version": 1, "events": {}})"},
        {"an event without a name",
         R"({"version": 1, "events": [{"time": 1, "params": {}, "userProperties": {}}]})"},
        {"a parameter of no kind", R"({"version": 1, "events": [{"time": 1, "name": "e", "params": {"a": [1]},
                                     "userProperties": {}}]})"},
    };
    for (const auto& [label, content] : damaged) {
        SCOPED_TRACE(label);
        TestSupport::TempFolder install;
        const fs::path folder = install.Path() / AnalyticsClient::FolderName;
        fs::create_directories(folder);
        // Written as binary so that no line end is converted and the file set aside can be
        // compared byte for byte. The temporary stream closes with this statement, before the
        // client opens the file.
        std::ofstream(folder / Engine::AnalyticsUploadQueue::FileName, std::ios::binary) << content;
        log.Clear();
        // The fake service is shared by all cases and its count keeps growing. Measured from here,
        // exactly one more event may arrive: the one logged below.
        const std::size_t before = service.Taken().size();
        {
            AnalyticsClient client(Config(), install.Path(), mainThread, options);
            const std::vector<AnalyticsParameter> none;
            client.LogEvent("Korvane_DAILY", none);
            ASSERT_TRUE(UntilTaken(before + 1));
        }
        const auto taken = service.Taken();
        ASSERT_EQ(taken.size(), before + 1) << "nothing of the damaged file is sent";
        EXPECT_EQ(taken.back()["name"], "Korvane_DAILY");
        EXPECT_TRUE(log.Contains("is damaged"));
        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().starts_with("upload-queue.json.damaged-")) {
                aside.push_back(entry.path());
            }
        }
        // The damaged file is kept once, with its content untouched, under the queue's name with
        // an ending that the test leaves open.
        ASSERT_EQ(aside.size(), 1U);
        EXPECT_EQ(FileText(aside.front()), content);
    }
}

TEST_F(AnalyticsClientTest, ABadAnswerIsLoggedWithItsReasonAndLeavesTheQueueIntact) {
    // The answer is what the fake gives to the first request, and config holds what differs in the
    // client's settings. The key tls is a mark for this test alone: such a case runs against the
    // impostor, its config is replaced and its answer goes unused.
    struct Case {
        std::string label;
        FakeMeasurementService::Answer answer;
        Json config;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"a body beyond the limit",
         {200, std::string(100'000, ' ')},
         Json::object(),
         "the answer from 127.0.0.1 is larger than 65536 bytes; it was not read"},
        {"a body without end", FakeMeasurementService::Answer::Endless(200, 50'000'000), Json::object(),
         "is larger than 65536 bytes"},
        {"a redirect to another host",
         {307,
          "",
          {{"Location", std::string("https://collect.example:8443/mp/collect?api_secret=") + Secret}}},
         Json::object(),
         "HTTP 307 redirects to another host (collect.example); redirects are not followed"},
        {"a refusal",
         {403, R"({"error": "forbidden"})"},
         Json::object(),
         "HTTP 403: the service refused the request"},
        {"a malformed validation answer",
         {200, R"({"validationMessages": 5})"},
         {{"validate", true}},
         "HTTP 200, but the validation answer's validationMessages is not a list"},
        {"a server whose certificate does not verify",
         FakeMeasurementService::Answer(),
         {{"tls", true}},
         "its certificate could not be verified"},
    };
    // The impostor's key: its certificate is signed by nobody a client trusts.
    const TestSupport::TestRsaKey key;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TestSupport::TempFolder install;
        log.Clear();
        Json config = c.config;
        // The server's thread works with the impostor, so it is declared second and destroyed
        // first; the other way round the server would go while its thread still used it.
        std::optional<httplib::SSLServer> impostor;
        std::optional<TestSupport::ServerThread> running;
        if (config.value("tls", false)) {
            // Each temporary stream closes with its statement, so both files are complete when the
            // server reads them.
            std::ofstream(install.Path() / "tls.crt") << key.SelfSignedCertificatePem();
            std::ofstream(install.Path() / "tls.key") << key.PrivatePem();
            impostor.emplace((install.Path() / "tls.crt").c_str(), (install.Path() / "tls.key").c_str());
            // Any path is answered with success, so the certificate check is the one thing that
            // can stop this upload.
            impostor->Post(
                ".*", [](const httplib::Request&, httplib::Response& response) { response.status = 204; });
            running.emplace(*impostor);
            config = {{"endpoint", "https://127.0.0.1:" + std::to_string(running->Port())}};
        } else {
            service.Script({c.answer});
        }
        {
            AnalyticsClient client(Config(config), install.Path(), mainThread, options);
            for (const char* name : {"Korvane_START", "Korvane_FINISH"}) {
                Log(client, name);
            }
            // Unlike 503, 429 and 500, which are tried again, these answers end uploading for as
            // long as the client lives. One scripted answer per case is therefore enough.
            ASSERT_TRUE(UntilLogged("uploads stop until the next start"));
        }
        EXPECT_TRUE(log.Contains(c.reason)) << ::testing::PrintToString(log.Texts());
        EXPECT_TRUE(log.Contains("uploads stop until the next start and the 2 events waiting are kept"));
        const Json queued = Json::parse(FileText(install.Path() / AnalyticsClient::FolderName /
                                                 Engine::AnalyticsUploadQueue::FileName))["events"];
        ASSERT_EQ(queued.size(), 2U);
        EXPECT_EQ(queued[1]["name"], "Korvane_FINISH");
        // The redirect's address carries the secret in its query, so a message quoting the whole
        // address would give it away; the expected reason names just the host.
        for (const auto& line : log.Texts()) {
            EXPECT_THAT(line, ::testing::Not(HasSubstr(Secret)));
        }
    }
}

TEST_F(AnalyticsClientTest, EventsGoToTheAppStreamWhenThePlatformGivesAnAppInstanceId) {
    // The app stream is used when both an app id and an app-instance id are there; failing that,
    // the web stream if a measurement id is set; otherwise the events wait. An empty bodyId means
    // that the id sent must be the client id kept on disk.
    struct Case {
        std::string label;
        Json config;
        std::string appInstanceId;
        // Empty when nothing may be sent yet.
        std::string stream;
        std::string bodyKey;
        std::string bodyId;
    };
    const std::vector<Case> cases = {
        {"a web data stream", Json::object(), "", "measurement_id", "client_id", ""},
        {"an app stream",
         {{"measurementId", ""}, {"firebaseAppId", AppId}},
         "6f2d1c0a9b8e7d6c",
         "firebase_app_id",
         "app_instance_id",
         "6f2d1c0a9b8e7d6c"},
        {"both, with an app-instance id",
         {{"firebaseAppId", AppId}},
         "6f2d1c0a9b8e7d6c",
         "firebase_app_id",
         "app_instance_id",
         "6f2d1c0a9b8e7d6c"},
        {"both, without one", {{"firebaseAppId", AppId}}, "", "measurement_id", "client_id", ""},
        {"an app stream without an app-instance id",
         {{"measurementId", ""}, {"firebaseAppId", AppId}},
         "",
         "",
         "",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TestSupport::TempFolder install;
        log.Clear();
        const std::size_t before = service.Requests().size();
        {
            AnalyticsClient client(Config(c.config), install.Path(), mainThread, options);
            if (!c.appInstanceId.empty()) {
                client.SetAppInstanceId(c.appInstanceId);
            }
            Log(client, "Korvane_START");
            if (c.stream.empty()) {
                ASSERT_TRUE(
                    UntilLogged("no app-instance id has been given; events wait in the offline queue"));
            } else {
                ASSERT_TRUE(UntilTaken(service.Taken().size() + 1));
            }
        }
        const fs::path folder = install.Path() / AnalyticsClient::FolderName;
        if (c.stream.empty()) {
            // Waiting means that no request goes out at all, and that the event is in the queue's
            // file once the client has ended.
            EXPECT_EQ(service.Requests().size(), before);
            EXPECT_EQ(Json::parse(FileText(folder / Engine::AnalyticsUploadQueue::FileName))["events"].size(),
                      1U);
            continue;
        }
        const auto request = service.Requests().back();
        EXPECT_EQ(request.measurementId.has_value(), c.stream == "measurement_id");
        EXPECT_EQ(request.firebaseAppId.has_value(), c.stream == "firebase_app_id");
        // One id and the events make up the whole body: there is no second id beside the first,
        // and no user_properties when none were set.
        EXPECT_EQ(request.body.size(), 2U) << request.body.dump();
        const std::string id =
            c.bodyId.empty() ? Json::parse(FileText(folder / AnalyticsClient::ClientIdFileName))["clientId"]
                                   .get<std::string>()
                             : c.bodyId;
        EXPECT_EQ(request.body[c.bodyKey], id);
    }
    EXPECT_THAT(service.Problems(), ::testing::IsEmpty());
}

TEST_F(AnalyticsClientTest, TheValidationServersFindingsReachTheLog) {
    // The line break inside this raw string falls between a key and its value, where JSON allows
    // white space, so the answer stays valid.
    service.Script({{200, R"({"validationMessages": [{"fieldPath": "events", "description":
        "Event at index: [0] has invalid name [Korvane START].", "validationCode": "NAME_INVALID"}]})"}});
    {
        auto client = StartClient(Config({{"validate", true}}));
        Log(*client, "Korvane_START");
        ASSERT_TRUE(UntilLogged("the validation server reports"));
    }
    // Validation changes the path and not the host: the request still goes to the endpoint given
    // in Config.
    EXPECT_EQ(service.Requests().at(0).path, "/debug/mp/collect");
    // The message joins the finding's field path, description and code, in that order.
    EXPECT_TRUE(
        log.Contains("Analytics: the validation server reports on events: Event at index: [0] has invalid "
                     "name [Korvane START]. (NAME_INVALID)"));
    EXPECT_TRUE(QueuedEvents().empty()) << "validated events are done with";
}

// Lifetimes: the client ends while its worker waits on the network, and its reports arrive after it.
TEST_F(AnalyticsClientTest, QuittingDuringAnUploadEndsItAndKeepsItsEvents) {
    // The service accepts the request but holds its answer back until Release, so the client is
    // caught while it waits for the reply.
    service.Script({FakeMeasurementService::Answer::Held()});
    // Far longer than the 5 s allowed below, so a quick end cannot come from this timeout;
    // quitting itself has to break off the wait.
    options.timeouts.read = std::chrono::seconds(60);
    {
        auto client = StartClient(Config());
        Log(*client, "Korvane_START");
        Log(*client, "Korvane_FINISH");
        ASSERT_TRUE(service.WaitFor([](const FakeMeasurementService& s) { return s.Holding(); }));
        const auto quit = std::chrono::steady_clock::now();
        client.reset();
        EXPECT_LT(std::chrono::steady_clock::now() - quit, 5s) << "the quit waited for the service";
    }
    service.Release();
    // The request had reached the service, but no answer was heard, so both events still count as
    // unsent and stay for a later client.
    EXPECT_EQ(QueuedEvents().size(), 2U);
    mainThread->Drain();
    EXPECT_TRUE(log.Contains("Analytics: events are uploaded to 127.0.0.1"));

    // Reports posted to the game's thread before the client ended run safely after it; with the queue
    // closed they are written when it ends.
    log.Clear();
    {
        auto client = StartClient(Config({{"endpoint", Unreachable()}}));
        Log(*client, "Korvane_DAILY");
        client->Flush();
    }
    mainThread->Drain();
    EXPECT_TRUE(log.Contains("Analytics: events are uploaded to 127.0.0.1"));
    mainThread->Close();
    // The same message has been logged before, so the log is cleared to make sure that the match
    // below comes from the last client.
    log.Clear();
    {
        auto client = StartClient(Config({{"endpoint", Unreachable()}}));
        Log(*client, "Korvane_Gift");
    }
    EXPECT_TRUE(log.Contains("Analytics: events are uploaded to 127.0.0.1"));
    // Two events from the held upload, then one Korvane_DAILY and one Korvane_Gift: each client
    // added to the queue that the one before had left.
    EXPECT_EQ(QueuedEvents().size(), 4U);
}

} // namespace
