/*
 * Follows the complexity branch from the remote configuration client into the preferences, the
 * analytics user property and the choice of level table. The RemoteConfig tests hold the client's
 * requests open and answer them from a worker thread in the order dependency check, defaults,
 * fetch, activation; the service acts on an answer only once a frame is stepped. The
 * FirebaseStartUp tests launch the game with its own clients instead, once without a configured
 * project and once against a local fake server, and wait for log lines since those answers come in
 * their own time.
 */
#include "engine/prefs/PlayerPrefs.h"
#include "game/Services/DataManagementService/GlobalDatabaseService.h"
#include "game/Services/FirebaseService/FirebaseClientFactory.h"
#include "game/Services/FirebaseService/FirebaseServicesInitializer.h"
#include "game/Services/FirebaseService/RemoteConfigVariables.h"
#include "tests/engine/services/FakeFirebase.h"
#include "tests/game/Services/FirebaseService/FakeClients.h"
#include "tests/game/support/GameTest.h"
#include "tests/support/HeadlessApp.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <gmock/gmock.h>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace Services::FirebaseService;
using Engine::DependencyStatus;
using Engine::PlayerPrefs;
using Services::DataManagementService::GlobalDatabaseService;
using Services::DataManagementService::IGlobalDatabaseService;
using Services::DataManagementService::LevelTable;
using TestSupport::ScriptedRemoteConfigClient;

constexpr std::string_view BranchKey = "Korvane_ComplexityBranch";

// The start-up of the hosted services over scripted clients, on a new player's databases.
class RemoteConfig : public TestSupport::HeadlessAppTest {
protected:
    RemoteConfig() {
        // The lambda reads both fields when it is called, not when it is set, so a Start after
        // Reset picks up the new clients.
        FirebaseClientFactory::Set([this] { return FirebaseClients{analytics, remote}; });
        databases->Initialization();
    }
    void TearDown() override {
        // The services were given the address of the object that databases owns, so they go first.
        // The factory is then cleared because its lambda captures this fixture.
        services.reset();
        databases.reset();
        FirebaseClientFactory::Set(nullptr);
        HeadlessAppTest::TearDown();
    }

    // Builds the services as the start-up does and runs both of their initialisations.
    void Start() {
        services = std::make_unique<FirebaseServicesInitializer>(
            Services::ServicePtr<IGlobalDatabaseService>(databases.get()));
        services->Initialization();
        services->AnalyticService().Initialization();
    }
    // Fresh clients and no stored branch, as on another device.
    void Reset() {
        // The old services go before their clients are replaced. The databases stay, which lets a
        // test compare level table addresses across several resets.
        services.reset();
        PlayerPrefs::DeleteKey(BranchKey);
        analytics = std::make_shared<TestSupport::RecordingAnalyticsClient>();
        remote = std::make_shared<ScriptedRemoteConfigClient>();
        log.Clear();
    }
    // Answers every request the client has been sent, each from a worker thread, a frame after the last.
    void AnswerAll(DependencyStatus status, bool fetchSucceeds) {
        // One answer at most is given per frame. OnWorker empties the slot and joins its thread,
        // so the completion has run before Step lets the game's thread react and send the next
        // request, which a later pass finds. The chain has four requests, so ten frames leave some
        // over in which nothing more should happen.
        for (int frame = 0; frame < 10; ++frame) {
            if (remote->dependencyDone) {
                ScriptedRemoteConfigClient::OnWorker(remote->dependencyDone, status);
            } else if (remote->defaultsDone) {
                ScriptedRemoteConfigClient::OnWorker(remote->defaultsDone);
            } else if (remote->fetchDone) {
                ScriptedRemoteConfigClient::OnWorker(remote->fetchDone, fetchSucceeds);
            } else if (remote->activateDone) {
                ScriptedRemoteConfigClient::OnWorker(remote->activateDone, true);
            }
            Step();
        }
    }
    [[nodiscard]] const LevelTable* Table() const { return &databases->ConfigDatabase().LevelDates(); }

    std::shared_ptr<TestSupport::RecordingAnalyticsClient> analytics =
        std::make_shared<TestSupport::RecordingAnalyticsClient>();
    std::shared_ptr<ScriptedRemoteConfigClient> remote = std::make_shared<ScriptedRemoteConfigClient>();
    std::unique_ptr<GlobalDatabaseService> databases = std::make_unique<GlobalDatabaseService>();
    std::unique_ptr<FirebaseServicesInitializer> services;
};

TEST_F(RemoteConfig, TheFetchedBranchIsStoredReportedAndChoosesTheLevelTable) {
    // Taken before any branch is fetched, so this is the address of the table used for "Base"; the
    // cases below compare addresses, not contents.
    const LevelTable* levels = Table();
    struct Case {
        std::string fetched;
        std::string userProperty;
    };
    // For example, "base" is stored and logged unchanged, yet it is reported as "BranchB" and
    // selects the other table, because only the exact text "Base" counts as the base branch.
    const std::vector<Case> cases = {
        {"BranchB", "BranchB"},
        {"Base", "Base"},
        {"base", "BranchB"}, // case matters
        {"", "BranchB"},     // stored as it is: not "Base"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("fetched \"" + c.fetched + "\"");
        Reset();
        remote->fetched = std::map<std::string, std::string>{{"korvane_complexity", c.fetched}};
        Start();
        EXPECT_EQ(remote->checks, 1);

        // No Step follows yet, so the answer has been delivered but the service has not acted on
        // it. AnswerAll then finds this slot empty and goes on from the defaults once a frame has
        // run.
        ScriptedRemoteConfigClient::OnWorker(remote->dependencyDone, DependencyStatus::Available);
        EXPECT_TRUE(remote->defaults.empty()) << "the check's completion waits for the game's thread";
        AnswerAll(DependencyStatus::Available, true);

        EXPECT_EQ(remote->defaults, (std::map<std::string, std::string>{{"korvane_complexity", "Base"}}));
        EXPECT_EQ(remote->fetchCacheAge, std::chrono::hours(12));
        EXPECT_EQ(remote->activations, 1);
        EXPECT_TRUE(log.Contains("Fetching data..."));
        // The fallback "absent" matches none of the cases, so a key that was not written cannot
        // pass for a stored branch.
        EXPECT_EQ(PlayerPrefs::GetString(BranchKey, "absent"), c.fetched);
        EXPECT_EQ(analytics->userProperties["Korvane_ComplexityBranch"], c.userProperty);
        // The message about a new branch is expected exactly when the fetched text is not empty,
        // while the "EnableAB" line below is expected in every case.
        EXPECT_EQ(log.Contains("New Korvane_ComplexityBranch a/b testing branch set. Now is <color=red>" +
                               c.fetched + "</color>"),
                  !c.fetched.empty());
        EXPECT_THAT(log.Texts(), testing::Contains("EnableAB complexity " + c.fetched));
        EXPECT_EQ(Table() == levels, c.fetched == "Base") << "the next read of the levels follows the branch";
        EXPECT_EQ(log.CountOf(Engine::LogType::Error), 0U);
    }
}

TEST_F(RemoteConfig, WithoutAnAnswerTheBranchInForceStays) {
    struct Case {
        std::string name;
        std::optional<std::string> stored;
        std::map<std::string, std::string> activeBefore; // what the client kept from an earlier run
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"first run offline", std::nullopt, {}, "Base"},
        {"later run offline", "BranchB", {{"korvane_complexity", "BranchB"}}, "BranchB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        if (c.stored) {
            PlayerPrefs::SetString(BranchKey, *c.stored);
        }
        // The fetched values stay unset, so activation leaves the active ones alone. In the first
        // case there are none and the read falls back to the default "Base"; in the second the
        // active "BranchB" wins over that default.
        remote->active = c.activeBefore;
        Start();
        AnswerAll(DependencyStatus::Available, false);
        EXPECT_EQ(remote->activations, 1) << "a failed fetch still activates";
        EXPECT_EQ(RemoteConfigVariables::CurrentBranch::Value(), c.expected);
        EXPECT_EQ(analytics->userProperties["Korvane_ComplexityBranch"], c.expected);
    }
}

TEST_F(RemoteConfig, ADependencyCheckThatFailsLogsOneErrorAndLeavesTheBranch) {
    PlayerPrefs::SetString(BranchKey, "BranchB");
    Start();
    // The first pass delivers the failed check. The fetch result passed here goes unused, since no
    // fetch is requested after it.
    AnswerAll(DependencyStatus::UnavailableDisabled, true);

    ASSERT_EQ(log.CountOf(Engine::LogType::Error), 1U);
    EXPECT_TRUE(log.Contains("UnavailableDisabled"));
    EXPECT_TRUE(remote->defaults.empty()) << "no remote configuration this run";
    EXPECT_EQ(remote->activations, 0);
    EXPECT_EQ(PlayerPrefs::GetString(BranchKey), "BranchB");
    EXPECT_TRUE(analytics->userProperties.empty());

    services->AnalyticService().LogStartLevel();
    EXPECT_EQ(analytics->events.size(), 1U) << "analytics go on without remote configuration";
}

// A completion may arrive at any time on the client's thread: after the services went, or the whole game.
TEST_F(RemoteConfig, ACompletionThatArrivesAfterItsServiceIsGoneTouchesNothing) {
    Start();
    // A copy is kept because OnWorker empties the function it is given. The client outlives the
    // services through the fixture's own pointer, as a real one could, and the next Start
    // overwrites the slot that still holds the old completion.
    auto check = remote->dependencyDone;
    services.reset();
    ScriptedRemoteConfigClient::OnWorker(check, DependencyStatus::Available);
    Step(3);
    EXPECT_TRUE(remote->defaults.empty());

    remote->fetched = std::map<std::string, std::string>{{"korvane_complexity", "BranchB"}};
    Start();
    ScriptedRemoteConfigClient::OnWorker(remote->dependencyDone, DependencyStatus::Available);
    Step();
    ScriptedRemoteConfigClient::OnWorker(remote->defaultsDone);
    Step();
    // Calling an empty function would throw on the worker thread and end the whole test program,
    // so the test stops here if no fetch was requested.
    ASSERT_TRUE(remote->fetchDone);
    auto fetched = remote->fetchDone;
    services.reset();
    ScriptedRemoteConfigClient::OnWorker(fetched, true);
    Step(3);
    // The fetch succeeded, but with its service gone nobody asks for the activation.
    EXPECT_EQ(remote->activations, 0);

    Start();
    auto late = remote->dependencyDone;
    services.reset();
    databases.reset();
    // With the app gone there is no frame left to step, so the completion has to cope on the
    // worker thread alone. TearDown resets the service and database pointers again, which does
    // nothing on null.
    app.reset();
    ScriptedRemoteConfigClient::OnWorker(late, DependencyStatus::Available);
    EXPECT_EQ(log.CountOf(Engine::LogType::Error), 0U);
}

// The start-up registers the initializer and its analytics service as rows of their own, in order.
class FirebaseStartUp : public TestSupport::GameTest {
protected:
    // The game's own clients answer from their threads: frames go on until the text is logged.
    void StepUntilLogged(std::string_view text) {
        // The sleep gives the clients' threads real time to answer, at least 4 s over all 2000
        // frames. Running out of frames is not reported here, so the caller has to check for the
        // text itself.
        for (int frame = 0; frame < 2000 && !log.Contains(text); ++frame) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
};

TEST_F(FirebaseStartUp, BothServicesAreRegisteredAfterTheAudioAndTheDefaultClientsRunOffline) {
    Launch();
    StepUntilLogged("Could not resolve all remote configuration dependencies: ");
    // These further frames give a repeated failure message time to appear, which the count of
    // exactly one below would catch.
    Step(60);
    std::vector<std::string> names;
    for (const auto& entry : Registry().Entries()) {
        names.push_back(entry.fullName);
    }
    const auto audio = std::find(names.begin(), names.end(), "Services.AudioService.IAudioService");
    ASSERT_NE(audio, names.end());
    // Makes sure that two entries follow the audio service before audio[1] and audio[2] are read.
    ASSERT_GE(names.end() - audio, 3);
    EXPECT_EQ(audio[1], "Services.FirebaseService.IFirebaseServicesInitializer");
    EXPECT_EQ(audio[2], "Services.FirebaseService.IAnalyticService");

    auto& analytics = Registry().Single<IFirebaseServicesInitializer>()->AnalyticService();
    // Both routes must lead to the same object, or events logged through one would miss the state
    // of the other.
    EXPECT_EQ(Registry().Single<IAnalyticService>().Get(), &analytics);
    EXPECT_NE(dynamic_cast<IInterstitialLogger*>(&analytics), nullptr) << "adverts report through it";

    // The shipped configuration sets up no hosted service: the check fails once and the branch stays.
    const auto lines = log.Texts();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.starts_with(
                                    "Could not resolve all remote configuration dependencies: ");
                            }),
              1);
    // Nothing was stored, so "Base" on the next line is the value read when the key is missing.
    EXPECT_FALSE(PlayerPrefs::HasKey(BranchKey));
    EXPECT_EQ(RemoteConfigVariables::CurrentBranch::Value(), "Base");
    EXPECT_TRUE(PlayerPrefs::HasKey("AppInstalled"));

    // Events reach the game's own analytics client, which keeps them in the data folder's log.
    analytics.LogStartLevel();
    Registry().Clear();
    std::ifstream events(dataFolder.Path() / "Analytics" / "events.jsonl");
    // The extra parentheses keep this from being parsed as a function declaration. A file that
    // could not be opened gives an empty text, which fails both checks.
    const std::string text((std::istreambuf_iterator<char>(events)), std::istreambuf_iterator<char>());
    EXPECT_THAT(text, testing::HasSubstr("Korvane_START"));
    EXPECT_THAT(text, testing::HasSubstr("Korvane_level_id"));
}

// A studio's project, served on loopback: the game's own clients fetch the branch the project assigns.
TEST_F(FirebaseStartUp, TheGameTakesItsBranchFromAConfiguredProject) {
    TestSupport::FakeFirebase firebase("korvane-test", "1:240811:android:5e1f", "AIzaLocalTestKey_0");
    firebase.SetTemplate({{"korvane_complexity", "BranchB"}}, 1);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Launch. The project, app and key values repeat those given to the fake server, and
    // both endpoints point to it.
    std::ofstream(dataFolder.Path() / "PlatformServices.json") << nlohmann::json{
        {"firebase",
         {{"projectId", "korvane-test"},
          {"appId", "1:240811:android:5e1f"},
          {"apiKey", "AIzaLocalTestKey_0"},
          {"installationsEndpoint", firebase.BaseUrl()},
          {"remoteConfigEndpoint", firebase.BaseUrl()}}}}.dump();

    Launch();
    StepUntilLogged("EnableAB complexity");
    EXPECT_THAT(log.Texts(), testing::Contains("EnableAB complexity BranchB"));
    EXPECT_EQ(PlayerPrefs::GetString(BranchKey), "BranchB");
    EXPECT_FALSE(log.Contains("Could not resolve all remote configuration dependencies"));
    EXPECT_FALSE(log.Contains("Remote configuration: the fetch failed"));
    EXPECT_THAT(firebase.Problems(), testing::IsEmpty());
    for (const std::string& secret : firebase.Secrets()) {
        EXPECT_FALSE(log.Contains(secret)) << "a credential reached the log";
    }
}

} // namespace
