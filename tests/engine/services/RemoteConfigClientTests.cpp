/*
 * Runs the remote configuration client against a fake of the Firebase services and checks what it
 * reads, keeps on disk, logs and sends. A test typically prepares the fake's template or scripted
 * answers, launches a client, fetches, activates and then reads values. Launches within a test
 * share the data folder and the clock, so a second client starts from what the first one kept.
 * Completions are turned into blocking calls, and the main-thread queue has to be drained before
 * the log is looked at.
 */
#include "engine/core/AtomicFile.h"
#include "engine/services/RemoteConfigClient.h"
#include "tests/engine/services/FakeFirebase.h"
#include "tests/support/HeadlessApp.h"

#include <fstream>
#include <future>
#include <gmock/gmock.h>

namespace {

using Engine::DependencyStatus;
using Engine::RemoteConfigClient;
using TestSupport::FakeFirebase;
using Route = TestSupport::FakeFirebase::Route;
using ::testing::HasSubstr;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

const std::string Project = "korvane-test";
const std::string AppId = "1:240811:android:5e1f";
const std::string ApiKey = "AIzaLocalTestKey_0";
// Tests advance the clock by 13 h when a fetch must reach the service, and by 12 h minus 1 s when
// it must not.
constexpr std::chrono::seconds CacheAge = 12h;

// What an operation of the client hands its completion; a client that never completes fails the test.
template <class Result, class Start>
Result Await(Start start) {
    // The completion holds its own reference to the promise, so one that arrives after the 30 s
    // timeout still writes to live memory. Sharing also keeps the lambda copyable, which a
    // captured promise would prevent. The main-thread queue is not drained while this waits, so a
    // completion that depended on it would end in the timeout.
    auto promise = std::make_shared<std::promise<Result>>();
    auto future = promise->get_future();
    start([promise](Result result) { promise->set_value(result); });
    if (future.wait_for(30s) != std::future_status::ready) {
        ADD_FAILURE() << "the operation never completed";
        return Result{};
    }
    return future.get();
}

// One install of the game on its data folder and clock, with the fake services; each Launch() is a start
// of the game. The client's log lines arrive through the main-thread queue, as in the game. Nothing
// sleeps: waits are recorded.
class RemoteConfig : public ::testing::Test {
protected:
    // Builds a client on the fixture's folder, clock and queue, and returns it with the defaults
    // already set. The changes are laid over a complete section that points at the fake, so a test
    // names just the keys it wants to differ.
    std::unique_ptr<RemoteConfigClient> Launch(nlohmann::json firebaseChanges = nlohmann::json::object()) {
        nlohmann::json section = {{"projectId", Project},
                                  {"appId", AppId},
                                  {"apiKey", ApiKey},
                                  {"installationsEndpoint", firebase.BaseUrl()},
                                  {"remoteConfigEndpoint", firebase.BaseUrl()}};
        // A merge patch replaces the named keys and leaves the others: {"apiKey", ""} empties the
        // key, while the project and the endpoints stay.
        section.merge_patch(firebaseChanges);
        Engine::RemoteConfigClientOptions options;
        options.clock = clock;
        // Returns at once, so a retry follows without real delay. The lock covers calls from the
        // client's worker; tests read the list without it, after the awaited operation has
        // finished.
        options.wait = [this](std::chrono::milliseconds delay) {
            const std::scoped_lock lock(_delaysMutex);
            delays.push_back(delay);
            return true;
        };
        // A constant factor makes the backoff repeatable, so that a test can expect exact delays
        // such as 1000 ms.
        options.jitter = [] { return 1.0; };
        auto client = std::make_unique<RemoteConfigClient>(
            Engine::PlatformServicesConfig::FromJson({{"firebase", section}}, nullptr), data.Path(),
            mainThread, options);
        // The completion of SetDefaults carries no result, so the inner lambda supplies one for
        // Await. Without this wait a test could read a value before its default is in place.
        Await<bool>([&](auto done) { client->SetDefaults(Defaults, [done] { done(true); }); });
        return client;
    }
    // Waits for the fetch and returns its success. The age is how old kept values may be and still
    // answer the fetch without a request.
    static bool Fetch(RemoteConfigClient& client, std::chrono::seconds age = CacheAge) {
        return Await<bool>([&](auto done) { client.Fetch(age, done); });
    }
    // True when fetched values have just become the active ones, false when there was nothing new
    // to activate or the client is not available.
    static bool Activate(RemoteConfigClient& client) {
        return Await<bool>([&](auto done) { client.Activate(done); });
    }
    static DependencyStatus Check(RemoteConfigClient& client) {
        return Await<DependencyStatus>([&](auto done) { client.CheckDependencies(done); });
    }
    // The log so far, once the main thread has run what the client posted.
    bool Logged(std::string_view text) {
        mainThread->Drain();
        return log.Contains(text);
    }
    [[nodiscard]] fs::path CacheFile() const { return data.Path() / RemoteConfigClient::FileName; }
    // Drains the queue first: lines still waiting there would be missing from the log, and the
    // check would pass without having seen them.
    void ExpectNoSecretLogged() {
        mainThread->Drain();
        for (const auto& secret : firebase.Secrets()) {
            EXPECT_FALSE(log.Contains(secret)) << "a credential reached the log";
        }
    }

    // The second key appears in none of the templates, so reading it shows that defaults apply key
    // by key and not just when nothing was fetched.
    const std::map<std::string, std::string> Defaults{{"korvane_complexity", "Base"}, {"only_default", "d"}};
    TestSupport::LogCapture log;
    TestSupport::TempFolder data;
    FakeFirebase firebase{Project, AppId, ApiKey};
    // Shared by the launches of one test and moved by the test alone, so time can pass between two
    // starts of the game.
    std::shared_ptr<Engine::ManualClock> clock =
        std::make_shared<Engine::ManualClock>(Engine::DateTime(2026, 3, 5, 9, 0, 0));
    std::shared_ptr<Engine::MainThreadQueue> mainThread = std::make_shared<Engine::MainThreadQueue>();
    std::vector<std::chrono::milliseconds> delays;

private:
    // Guards the list of recorded delays while the client's worker appends to it.
    std::mutex _delaysMutex;
};

TEST_F(RemoteConfig, WithoutAConfiguredProjectItIsNotAvailableAndSendsNothing) {
    // Each case breaks the complete section in one way. An entirely empty project counts as
    // disabled, a partly filled or malformed one as invalid. Plain http is refused for another
    // host, although the loopback addresses used elsewhere in these tests are accepted.
    const struct {
        const char* name;
        nlohmann::json changes;
        DependencyStatus status;
        // A part of the expected log line, enough to tell the reasons apart.
        const char* logged;
    } cases[] = {
        {"shipped",
         {{"projectId", ""}, {"appId", ""}, {"apiKey", ""}},
         DependencyStatus::UnavailableDisabled,
         "Remote configuration: not available: the platform services file names no Firebase project"},
        {"noKey",
         {{"apiKey", ""}},
         DependencyStatus::UnavailableInvalid,
         "needs all of projectId, appId and apiKey"},
        {"projectAsPath",
         {{"projectId", "a/../b"}},
         DependencyStatus::UnavailableInvalid,
         "has a projectId that is not letters, digits and '-'"},
        {"plainHttpElsewhere",
         {{"remoteConfigEndpoint", "http://config.example.com"}},
         DependencyStatus::UnavailableInvalid,
         "must use https"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto client = Launch(c.changes);
        EXPECT_EQ(Check(*client), c.status);
        // Both operations must still complete, with false, so that a caller waiting on them is not
        // left hanging; the defaults stay readable.
        EXPECT_FALSE(Fetch(*client));
        EXPECT_FALSE(Activate(*client));
        EXPECT_EQ(client->GetString("korvane_complexity"), "Base");
        EXPECT_TRUE(Logged(c.logged));
    }
    // Checked once after the loop: the counts run on over the cases, so zero here covers all of
    // them.
    EXPECT_EQ(firebase.Requests(Route::Create) + firebase.Requests(Route::Fetch), 0);
    EXPECT_TRUE(fs::is_empty(data.Path())) << "nothing is kept either";

    // Loads the services file from the resources folder, which is expected to name no project, and
    // checks that a client built from it is disabled in the same way.
    const auto shipped = Engine::PlatformServicesConfig::Load(
        fs::path(KORVANE_RESOURCES_DIR) / "Services" / "PlatformServices.json", {});
    RemoteConfigClient packaged(shipped, data.Path(), mainThread);
    EXPECT_EQ(Check(packaged), DependencyStatus::UnavailableDisabled);
}

TEST_F(RemoteConfig, FetchedValuesAreReadOnlyOnceActivated) {
    // Template values are texts, and the typed getters convert them on reading: "42" to 42, "2.5"
    // to 2.5 and "Yes" to true.
    firebase.SetTemplate({{"korvane_complexity", "BranchB"}, {"n", "42"}, {"f", "2.5"}, {"b", "Yes"}}, 7);
    auto client = Launch();
    EXPECT_EQ(Check(*client), DependencyStatus::Available);
    ASSERT_TRUE(Fetch(*client));
    EXPECT_EQ(client->GetString("korvane_complexity"), "Base") << "fetched, not yet active";

    EXPECT_TRUE(Activate(*client));
    EXPECT_EQ(client->GetString("korvane_complexity"), "BranchB");
    EXPECT_EQ(client->GetLong("n"), 42);
    EXPECT_DOUBLE_EQ(client->GetDouble("f"), 2.5);
    EXPECT_TRUE(client->GetBool("b"));
    // A text that does not convert reads as false or 0, not as an error, and the key's text stays
    // available through GetString.
    EXPECT_FALSE(client->GetBool("korvane_complexity"));
    EXPECT_EQ(client->GetLong("korvane_complexity"), 0);
    EXPECT_EQ(client->GetString("only_default"), "d");
    // A key with neither a fetched value nor a default reads as the empty text.
    EXPECT_EQ(client->GetString("absent"), "");
    EXPECT_FALSE(Activate(*client)) << "already active";

    // The first fetch registers one installation and sends one fetch; reading and activating add
    // no requests.
    EXPECT_EQ(firebase.Requests(Route::Create), 1);
    EXPECT_EQ(firebase.Requests(Route::Fetch), 1);
    EXPECT_THAT(firebase.Problems(), ::testing::IsEmpty());
    EXPECT_TRUE(Logged("Remote configuration: fetched (UPDATE), 4 values, template version 7"));
    ExpectNoSecretLogged();
}

TEST_F(RemoteConfig, AFetchWithinTheCacheAgeIsAnsweredFromTheKeptValues) {
    firebase.SetTemplate({{"korvane_complexity", "BranchB"}}, 1);
    // This client is gone when the statement ends, so whatever the next launch knows comes from
    // the data folder.
    ASSERT_TRUE(Fetch(*Launch()));

    // The kept values are now 43199 s old against an allowed 43200 s, the last second in which no
    // request is due.
    clock->Advance(Engine::TimeSpan::FromHours(12) - Engine::TimeSpan::FromSeconds(1));
    auto client = Launch();
    ASSERT_TRUE(Fetch(*client));
    EXPECT_EQ(firebase.Requests(Route::Fetch), 1) << "younger than 12 h: no request";
    // The values were fetched but not activated by the previous client, so they must have been
    // kept as pending and be ready for this one.
    EXPECT_TRUE(Activate(*client));
    EXPECT_EQ(client->GetString("korvane_complexity"), "BranchB");

    // Older: asked again with the ETag; an unchanged template comes back as "not modified".
    clock->Advance(Engine::TimeSpan::FromSeconds(1));
    // The age is now exactly 12 h, which no longer counts as within the cache age, so the second
    // request goes out.
    ASSERT_TRUE(Fetch(*client));
    EXPECT_EQ(firebase.Requests(Route::Fetch), 2);
    // The first request had no ETag to send; the second sends the one kept from the first answer,
    // even though another client received it.
    EXPECT_THAT(firebase.IfNoneMatchSeen(), ::testing::ElementsAre("", "etag-1"));
    // The fetch succeeded, but the unchanged template brought nothing beyond what is already
    // active.
    EXPECT_FALSE(Activate(*client));

    clock->Advance(Engine::TimeSpan::FromHours(12));
    firebase.SetTemplate({{"korvane_complexity", "base"}}, 2);
    ASSERT_TRUE(Fetch(*client));
    EXPECT_TRUE(Activate(*client));
    EXPECT_EQ(client->GetString("korvane_complexity"), "base");
    // One installation serves both clients and all three requests, so its identity is kept across
    // launches.
    EXPECT_EQ(firebase.Requests(Route::Create), 1);
}

TEST_F(RemoteConfig, AnOfflineStartReadsTheActiveValuesAndCanActivateTheLastFetched) {
    firebase.SetTemplate({{"korvane_complexity", "BranchB"}}, 1);
    {
        // The inner scope ends this client's run and leaves BranchB active and BranchC fetched but
        // pending in the folder.
        auto client = Launch();
        ASSERT_TRUE(Fetch(*client));
        ASSERT_TRUE(Activate(*client));
        // A later fetch of this run is not activated before the game ends.
        clock->Advance(Engine::TimeSpan::FromHours(13));
        firebase.SetTemplate({{"korvane_complexity", "BranchC"}}, 2);
        ASSERT_TRUE(Fetch(*client));
    }
    clock->Advance(Engine::TimeSpan::FromHours(13));
    // Nothing listens on this port, so connections are refused at once and the test need not wait
    // for a timeout.
    const std::string offline = "http://127.0.0.1:" + std::to_string(TestSupport::ClosedPort());
    auto client = Launch({{"installationsEndpoint", offline}, {"remoteConfigEndpoint", offline}});
    EXPECT_EQ(client->GetString("korvane_complexity"), "BranchB") << "what was active in the last run";
    // The status speaks of the configuration, not of whether the service can be reached.
    EXPECT_EQ(Check(*client), DependencyStatus::Available);
    EXPECT_FALSE(Fetch(*client));
    // Activation works on what the last run fetched, so the failed fetch just before must not have
    // discarded it.
    EXPECT_TRUE(Activate(*client));
    EXPECT_EQ(client->GetString("korvane_complexity"), "BranchC");
    // Five attempts have four waits between them. A failing request for a token would have added
    // waits of its own.
    EXPECT_EQ(delays.size(), 4U) << "the fetch is retried; the kept installation's token needed no request";
    EXPECT_TRUE(Logged(
        "Remote configuration: the fetch failed: remote configuration service: no answer from 127.0.0.1 "
        "(Connection); gave up after 5 attempts; the previous values stay in force"));
}

TEST_F(RemoteConfig, TheServiceStatesKeepOrClearTheFetchedValues) {
    // The order matters: "noChange" needs BranchB still in force, and the two cases after it clear
    // the fetched values for good.
    const struct {
        const char* name;
        // Holds the status, the body, the headers and a flag that is set just for the transfer
        // that breaks off.
        FakeFirebase::Answer answer;
        const char* value;
    } cases[] = {
        {"noChange", {200, R"({"state":"NO_CHANGE"})", {}, false}, "BranchB"},
        {"noTemplate", {200, R"({"state":"NO_TEMPLATE"})", {}, false}, "Base"},
        {"emptyConfig", {200, R"({"state":"EMPTY_CONFIG","templateVersion":"9"})", {}, false}, "Base"},
    };
    firebase.SetTemplate({{"korvane_complexity", "BranchB"}}, 1);
    auto client = Launch();
    ASSERT_TRUE(Fetch(*client));
    ASSERT_TRUE(Activate(*client));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clock->Advance(Engine::TimeSpan::FromHours(13));
        // Scripted answers are served before the template, so this fetch meets the case's state
        // and not an ordinary update.
        firebase.Script(Route::Fetch, {c.answer});
        EXPECT_TRUE(Fetch(*client));
        // The result is left unchecked because it depends on whether the case changed anything;
        // the value read afterwards is what counts.
        Activate(*client);
        EXPECT_EQ(client->GetString("korvane_complexity"), c.value);
        // A second client on the same folder reads the kept file, which shows that the outcome was
        // written and does not live in memory alone.
        EXPECT_EQ(Launch()->GetString("korvane_complexity"), c.value) << "as kept for the next start";
    }

    // "No change" to values this install does not have cannot be used.
    fs::remove(CacheFile());
    auto fresh = Launch();
    firebase.Script(Route::Fetch, {{200, R"({"state":"NO_CHANGE"})", {}, false}});
    EXPECT_FALSE(Fetch(*fresh));
    EXPECT_TRUE(Logged("the service reports no change, but no earlier values are kept here"));
}

TEST_F(RemoteConfig, ARevokedTokenIsRenewedOnceAndTheFetchRepeated) {
    firebase.SetTemplate({{"korvane_complexity", "BranchB"}}, 1);
    auto client = Launch();
    ASSERT_TRUE(Fetch(*client));
    // The client still holds its token and learns of the revocation from the refused request.
    firebase.RevokeAuthTokens();
    clock->Advance(Engine::TimeSpan::FromHours(13));
    ASSERT_TRUE(Fetch(*client));
    EXPECT_EQ(firebase.Requests(Route::Token), 1);
    // One for the first fetch, one refused with the old token and one repeated with the new token
    // make three.
    EXPECT_EQ(firebase.Requests(Route::Fetch), 3);
}

TEST_F(RemoteConfig, ThrottlingAndServerErrorsAreRetriedWithBackoff) {
    firebase.SetTemplate({{"korvane_complexity", "BranchB"}}, 1);
    auto throttled = FakeFirebase::Error(429, "Quota exceeded.");
    // Gives the service's own delay, which takes the place of the client's backoff for this
    // attempt.
    throttled.headers = {{"Retry-After", "7"}};
    firebase.Script(Route::Fetch, {throttled, FakeFirebase::Error(503, "Backend Error")});
    auto client = Launch();
    ASSERT_TRUE(Fetch(*client));
    // The 429 asks for 7 s, hence 7000 ms. The 503 names no delay, so the client's own backoff of
    // 1000 ms applies, exact because the jitter is fixed at 1.0. The third request then gets the
    // template.
    EXPECT_THAT(delays, ::testing::ElementsAre(7000ms, 1000ms));
    EXPECT_TRUE(Logged("remote configuration service: HTTP 429 (Quota exceeded.); trying "
                       "again in 7.0 s"));
}

TEST_F(RemoteConfig, ADamagedCacheIsSetAsideAndNotTrusted) {
    // Project and app match, but the active value is the number 7 where a text is required, and
    // that alone makes the file unusable. The stream is a temporary, so the file is written and
    // closed before the client starts.
    std::ofstream(CacheFile())
        << R"({"projectId":"korvane-test","appId":"1:240811:android:5e1f","active":{"korvane_complexity":7}})";
    auto client = Launch();
    EXPECT_EQ(client->GetString("korvane_complexity"), "Base");
    EXPECT_TRUE(Logged("is damaged (the file lacks the project, the app or the active values); moved to"));
    EXPECT_FALSE(fs::exists(CacheFile()));
    firebase.SetTemplate({{"korvane_complexity", "BranchB"}}, 1);
    ASSERT_TRUE(Fetch(*client));
    ASSERT_TRUE(Activate(*client));
    // With the damaged file moved away, a new one takes its place, and the next start reads it
    // normally.
    EXPECT_EQ(Launch()->GetString("korvane_complexity"), "BranchB");
}

// One way for a fetch to go wrong: the answers are served in order, one per request, and the
// reason is the part of the log line between "the fetch failed: " and "; the previous values stay
// in force".
struct BadAnswer {
    const char* name;
    std::vector<FakeFirebase::Answer> answers;
    std::string reason;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadAnswer. Otherwise a failing case would be printed as raw bytes.
void PrintTo(const BadAnswer& bad, std::ostream* out) {
    *out << bad.name;
}

// Adds the parameter to the fixture, so each case gets its own folder, clock and fake.
class RemoteConfigBadAnswer : public RemoteConfig, public ::testing::WithParamInterface<BadAnswer> {};

// After a good fetch and activation, a later fetch meets a bad answer: it fails with the reason in the
// log, and neither the values read nor the kept file change.
TEST_P(RemoteConfigBadAnswer, IsLoggedAndLeavesThePreviousValues) {
    firebase.SetTemplate({{"korvane_complexity", "BranchB"}}, 1);
    auto client = Launch();
    ASSERT_TRUE(Fetch(*client));
    ASSERT_TRUE(Activate(*client));
    // Taken before the bad fetch, to compare the whole file afterwards, not just the one value.
    const auto kept = Engine::ReadFile(CacheFile()).value();

    clock->Advance(Engine::TimeSpan::FromHours(13));
    // The template becomes BranchC behind the scripted answers. A client that asked more often
    // than a case allows would reach it and succeed, so the expected failure also limits the
    // number of attempts.
    firebase.SetTemplate({{"korvane_complexity", "BranchC"}}, 2);
    firebase.Script(Route::Fetch, GetParam().answers);
    EXPECT_FALSE(Fetch(*client));
    // False shows that no part of the bad answer was left pending for a later activation.
    EXPECT_FALSE(Activate(*client));
    EXPECT_EQ(client->GetString("korvane_complexity"), "BranchB");
    EXPECT_EQ(Engine::ReadFile(CacheFile()).value(), kept);
    EXPECT_TRUE(Logged("Remote configuration: the fetch failed: " + GetParam().reason +
                       "; the previous values stay in force"));
    ExpectNoSecretLogged();
}

// Wraps a reason in the prefix shared by answers that arrived whole but cannot be used.
std::string Unusable(const std::string& reason) {
    return "the remote configuration service's answer is unusable: " + reason;
}

// Repeats an answer for failures that are retried. The count must match the client's five
// attempts, as a shorter list would let the last attempt reach the template.
std::vector<FakeFirebase::Answer> Times(int count, const FakeFirebase::Answer& answer) {
    return std::vector(static_cast<std::size_t>(count), answer);
}

// Cases with a single answer must fail without a retry: unusable content, an oversized body, a
// redirect or a refusal will not improve on asking again. Broken transfers and 503 are retried, so
// they list five answers. The huge body holds 2 << 20 = 2097152 characters, twice the limit of
// 1048576 bytes. The names become parts of test names, so they must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteConfigBadAnswer,
    ::testing::Values(
        BadAnswer{"notJson",
                  {{200, "<html>Service Unavailable</html>", {}, false}},
                  Unusable("the answer is not a JSON object")},
        BadAnswer{"truncatedJson",
                  {{200, R"({"state":"UPDATE","entries":{"korvane_complexity":"Bra)", {}, false}},
                  Unusable("the answer is not a JSON object")},
        BadAnswer{
            "truncatedTransfer",
            Times(5, {200, R"({"state":"UPDATE","entries":{"korvane_complexity":"BranchC"}})", {}, true}),
            "remote configuration service: no answer from 127.0.0.1 (Read); gave up after 5 attempts"},
        BadAnswer{"valueOfAnotherType",
                  {{200, R"({"state":"UPDATE","entries":{"korvane_complexity":2}})", {}, false}},
                  Unusable("the answer's entries are not a map of at most 10000 texts")},
        BadAnswer{"entriesAsAList",
                  {{200, R"({"state":"UPDATE","entries":["BranchC"]})", {}, false}},
                  Unusable("the answer's entries are not a map of at most 10000 texts")},
        BadAnswer{"stateOfAnotherType",
                  {{200, R"({"state":1,"entries":{}})", {}, false}},
                  Unusable("the answer has no state")},
        BadAnswer{"unknownState",
                  {{200, R"({"state":"INSTANCE_STATE_UNSPECIFIED"})", {}, false}},
                  Unusable("the answer's state 'INSTANCE_STATE_UNSPECIFIED' is none this client knows")},
        BadAnswer{"versionOfAnotherType",
                  {{200, R"({"state":"UPDATE","entries":{},"templateVersion":[1]})", {}, false}},
                  Unusable("the answer's templateVersion is neither a text nor a number")},
        BadAnswer{
            "hugeBody",
            {{200, R"({"state":"UPDATE","entries":{"k":")" + std::string(2 << 20, 'x') + "\"}}", {}, false}},
            "remote configuration service: the answer from 127.0.0.1 is larger than 1048576 bytes; it was not "
            "read"},
        BadAnswer{
            "redirectToAnotherHost",
            {{302,
              "",
              {{"Location", "https://config.example.net/v1/projects/korvane-test/namespaces/firebase:fetch"}},
              false}},
            "the remote configuration service refused the fetch: HTTP 302 (a redirect to config.example.net, "
            "not "
            "followed)"},
        BadAnswer{"serverErrors", Times(5, FakeFirebase::Error(503, "Backend Error")),
                  "remote configuration service: HTTP 503 (Backend Error); gave up after 5 attempts"},
        BadAnswer{"refusal",
                  {FakeFirebase::Error(403, "Firebase Remote Config API has not been used in project")},
                  "the remote configuration service refused the fetch: HTTP 403 (Firebase Remote Config API "
                  "has not been "
                  "used in project)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteConfig, ARedirectIsNotFollowedEvenOnThisMachine) {
    httplib::Server elsewhere;
    // Counts requests that arrive at the redirect's target; the body served there would show up as
    // "Hijacked" if it were used.
    int reached = 0;
    elsewhere.Post(".*", [&reached](const httplib::Request&, httplib::Response& response) {
        ++reached;
        response.set_content(R"({"state":"UPDATE","entries":{"korvane_complexity":"Hijacked"}})",
                             "application/json");
    });
    const TestSupport::ServerThread running(elsewhere);
    // A 307 keeps the method, so a client that followed it would repeat its POST at the new
    // address.
    firebase.Script(
        Route::Fetch,
        {{307, "", {{"Location", "http://127.0.0.2:" + std::to_string(running.Port()) + "/fetch"}}, false}});
    auto client = Launch();
    EXPECT_FALSE(Fetch(*client));
    Activate(*client);
    EXPECT_EQ(client->GetString("korvane_complexity"), "Base");
    EXPECT_EQ(reached, 0);
}

TEST_F(RemoteConfig, AServerWhoseCertificateDoesNotVerifyIsNotAsked) {
    // The certificate is signed with its own key, so no certificate authority vouches for it and
    // verification has to fail.
    const TestSupport::TestRsaKey key;
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete when the server loads them.
    std::ofstream(data.Path() / "tls.crt") << key.SelfSignedCertificatePem();
    std::ofstream(data.Path() / "tls.key") << key.PrivatePem();
    httplib::SSLServer impostor((data.Path() / "tls.crt").c_str(), (data.Path() / "tls.key").c_str());
    impostor.Post(".*", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(R"({"state":"UPDATE","entries":{"korvane_complexity":"Hijacked"}})",
                             "application/json");
    });
    const TestSupport::ServerThread running(impostor);
    // Only the configuration endpoint moves to the impostor; the installation is still registered
    // with the fake, so the failure comes from the fetch itself.
    auto client = Launch({{"remoteConfigEndpoint", "https://127.0.0.1:" + std::to_string(running.Port())}});
    EXPECT_FALSE(Fetch(*client));
    Activate(*client);
    EXPECT_EQ(client->GetString("korvane_complexity"), "Base");
    EXPECT_TRUE(
        Logged("no answer from 127.0.0.1 (SSLServerVerification): its certificate could not be verified"));
    EXPECT_TRUE(delays.empty()) << "a certificate does not get better by asking again";
}

// The client goes while its worker is busy: the request in flight is aborted, the operations behind it
// are dropped, no completion runs afterwards, and nothing touches the freed client (the asan preset
// shows it).
TEST_F(RemoteConfig, DestroyedWhileARequestRunsOrWaits) {
    firebase.SetTemplate({{"korvane_complexity", "BranchB"}}, 1);
    // The held request last: once released it finishes in the fake after the test has moved on.
    for (const bool waiting : {true, false}) {
        SCOPED_TRACE(waiting ? "waiting to retry" : "request in flight");
        // Shared and atomic, so a completion that ran late or on another thread would still be
        // counted without touching a dead variable.
        auto completions = std::make_shared<std::atomic<int>>(0);
        // Held in an optional so that the test chooses the moment of destruction. It is built
        // without the fixture's options, because their wait returns at once and would leave
        // nothing to interrupt.
        std::optional<RemoteConfigClient> client;
        client.emplace(
            Engine::PlatformServicesConfig::FromJson({{"firebase",
                                                       {{"projectId", Project},
                                                        {"appId", AppId},
                                                        {"apiKey", ApiKey},
                                                        {"installationsEndpoint", firebase.BaseUrl()},
                                                        {"remoteConfigEndpoint", firebase.BaseUrl()}}}},
                                                     nullptr),
            data.Path(), mainThread);
        if (waiting) {
            auto slow = FakeFirebase::Error(503, "Backend Error");
            // A wait of 60 s is far above the 5 s allowed for the destruction, so sitting it out
            // would fail the test.
            slow.headers = {{"Retry-After", "60"}};
            firebase.Script(Route::Fetch, {slow});
        } else {
            firebase.HoldFetches();
        }
        // The count carries over from the previous round, so progress is measured against this
        // value and not against zero.
        const int before = firebase.Requests(Route::Fetch);
        // An age of zero accepts no kept values, so a request is certain to be sent.
        client->Fetch(0s, [completions](bool) { ++*completions; });
        // Queued behind the fetch, this is the operation that has to be dropped with the client.
        client->Activate([completions](bool) { ++*completions; });
        const auto asked = std::chrono::steady_clock::now();
        while (firebase.Requests(Route::Fetch) == before && std::chrono::steady_clock::now() - asked < 20s) {
            std::this_thread::sleep_for(5ms);
        }
        ASSERT_GT(firebase.Requests(Route::Fetch), before);
        if (waiting) {
            // The fake has counted the request, but the client may not have read the answer yet;
            // the pause gives it time to start its wait.
            std::this_thread::sleep_for(50ms);
        } else {
            ASSERT_TRUE(firebase.WaitUntilAFetchIsHeld(20s));
        }
        const auto destroying = std::chrono::steady_clock::now();
        client.reset();
        EXPECT_LT(std::chrono::steady_clock::now() - destroying, 5s)
            << "neither a timeout nor the wait is sat out";
        EXPECT_EQ(completions->load(), 0)
            << "neither the aborted fetch nor the activation behind it completes";
        // Lets the held request end in the fake, then runs what was posted to the main thread,
        // with the client already gone.
        firebase.Release();
        mainThread->Drain();
    }
}

} // namespace
