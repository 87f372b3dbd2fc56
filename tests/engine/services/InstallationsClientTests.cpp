/*
 * Runs InstallationsClient against a fake HTTP service and checks what it registers, keeps on
 * disk, reports and logs. The fixture holds one data folder, one manual clock and one fake
 * service; each Launch builds a new client over them, so an installation passes from one launch to
 * the next through the data folder. A test scripts the service's answers or moves the clock, asks
 * for credentials, then compares the result with the requests the service counted.
 */
#include "engine/core/AtomicFile.h"
#include "engine/services/InstallationsClient.h"
#include "tests/engine/services/FakeFirebase.h"
#include "tests/support/HeadlessApp.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

namespace {

using Engine::InstallationsClient;
using TestSupport::FakeFirebase;
using Route = TestSupport::FakeFirebase::Route;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

const std::string Project = "korvane-test";
const std::string AppId = "1:240811:android:5e1f";
const std::string ApiKey = "AIzaLocalTestKey_0";

// The settings go through the same JSON reading as a real section. The null second argument is the
// override layer, so these values stand as written.
Engine::FirebaseAppConfig AppConfig(const std::string& installationsUrl) {
    const nlohmann::json section = {{"projectId", Project},
                                    {"appId", AppId},
                                    {"apiKey", ApiKey},
                                    {"installationsEndpoint", installationsUrl}};
    return Engine::FirebaseAppConfig::Read(
               Engine::PlatformServicesConfig::FromJson({{"firebase", section}}, nullptr))
        .value();
}

// One install of the game: its data folder, its clock, and clients made on them as each launch makes one.
// Nothing sleeps: waits are recorded.
class Installations : public ::testing::Test {
protected:
    // An empty url means the fake service. The wait hook captures this fixture, so a client must
    // not outlive the test that launched it.
    std::unique_ptr<InstallationsClient> Launch(const std::string& url = {}) {
        Engine::InstallationsClientOptions options;
        options.clock = clock;
        // Returning true lets the client go on to its next attempt at once; the delay it asked for
        // is kept for the test to compare.
        options.hooks.wait = [this](std::chrono::milliseconds delay) {
            delays.push_back(delay);
            return true;
        };
        // A constant jitter makes the delays exact, so the retry test can expect 500 and 1000 ms
        // and not a range.
        options.hooks.jitter = [] { return 1.0; };
        return std::make_unique<InstallationsClient>(AppConfig(url.empty() ? firebase.BaseUrl() : url),
                                                     data.Path(), options);
    }
    [[nodiscard]] fs::path File() const { return data.Path() / InstallationsClient::FileName; }
    // Call this after the requests of a test: it looks at what the log holds so far, and lines
    // written later go unchecked.
    void ExpectNoSecretLogged() const {
        for (const auto& secret : firebase.Secrets()) {
            EXPECT_FALSE(log.Contains(secret)) << "a credential reached the log";
        }
    }

    TestSupport::LogCapture log;
    TestSupport::TempFolder data;
    // Takes the same three values that AppConfig writes, so client and service agree on project,
    // app and key.
    FakeFirebase firebase{Project, AppId, ApiKey};
    // Shared with the clients by pointer, so advancing it also moves time for a client that
    // already exists.
    std::shared_ptr<Engine::ManualClock> clock =
        std::make_shared<Engine::ManualClock>(Engine::DateTime(2026, 3, 5, 9, 0, 0));
    std::vector<std::chrono::milliseconds> delays;
};

TEST_F(Installations, RegisteredOnceKeptAcrossLaunchesAndItsTokenRenewedBeforeItExpires) {
    // This client is a temporary, gone at the end of the statement, so the next launch has to find
    // the installation in the data folder.
    const auto first = Launch()->GetCredentials();
    ASSERT_TRUE(first) << first.error();
    EXPECT_EQ(first->fid.size(), 22U);
    EXPECT_THAT(firebase.FidsRegistered(), ::testing::ElementsAre(first->fid));
    struct stat status {};
    ASSERT_EQ(::stat(File().c_str(), &status), 0);
    // The mask keeps the permission bits and drops the file type that st_mode also carries.
    EXPECT_EQ(status.st_mode & 0777, 0600U) << "the refresh token is readable by its owner only";

    // The next launch uses the kept installation and token.
    clock->Advance(Engine::TimeSpan::FromDays(6));
    // Six days are 144 of the token's 168 hours. With 24 hours left, no renewal is due.
    auto client = Launch();
    const auto kept = client->GetCredentials();
    ASSERT_TRUE(kept) << kept.error();
    EXPECT_EQ(kept->fid, first->fid);
    EXPECT_EQ(kept->authToken, first->authToken);
    EXPECT_EQ(firebase.Requests(Route::Token), 0);

    // Within the hour before the week-long token expires, it is renewed, and the new one is kept.
    clock->Advance(Engine::TimeSpan::FromHours(23.5));
    // Now 144 + 23.5 = 167.5 hours have passed and half an hour is left, so the same client asks
    // for a new token while the id stays.
    const auto renewed = client->GetCredentials();
    ASSERT_TRUE(renewed) << renewed.error();
    EXPECT_EQ(renewed->fid, first->fid);
    EXPECT_NE(renewed->authToken, first->authToken);
    EXPECT_EQ(firebase.Requests(Route::Token), 1);
    // A further launch returns the renewed token, which shows that it was written to the folder
    // and not just held by the client above.
    EXPECT_EQ(Launch()->GetCredentials()->authToken, renewed->authToken);

    EXPECT_EQ(firebase.Requests(Route::Create), 1);
    EXPECT_THAT(firebase.Problems(), ::testing::IsEmpty());
    ExpectNoSecretLogged();
}

TEST_F(Installations, AnInstallationTheServiceForgotIsRegisteredAnew) {
    const auto first = Launch()->GetCredentials();
    ASSERT_TRUE(first);
    firebase.ForgetInstallations();
    // The clock has not moved, so the kept token is still good and would be returned without a
    // request. Forcing a refresh makes the client ask and meet the 404.
    const auto again = Launch()->GetCredentials(/*forceRefresh=*/true);
    ASSERT_TRUE(again) << again.error();
    EXPECT_NE(again->fid, first->fid);
    EXPECT_EQ(firebase.Requests(Route::Create), 2);
    EXPECT_TRUE(
        log.Contains("no longer knows this installation (HTTP 404 (Requested entity was not found.)); "
                     "registering a new installation"));
    EXPECT_EQ(Launch()->GetCredentials()->fid, again->fid);
}

TEST_F(Installations, ADamagedFileIsSetAsideAndANewInstallationRegistered) {
    // The id is complete but the text breaks off inside the next key, so the file does not parse
    // and nothing in it is used.
    ASSERT_TRUE(Engine::WriteFileAtomically(
        File(), std::string_view(R"({"fid": "cAAAAAAAAAAAAAAAAAAAAA", "refreshT)")));
    const auto credentials = Launch()->GetCredentials();
    ASSERT_TRUE(credentials) << credentials.error();
    EXPECT_EQ(firebase.Requests(Route::Create), 1);
    // The moved file's name ends in a part the test does not know, so files are counted by the
    // start of their names.
    int setAside = 0;
    for (const auto& entry : fs::directory_iterator(data.Path())) {
        setAside +=
            entry.path().filename().string().starts_with("FirebaseInstallation.json.damaged-") ? 1 : 0;
    }
    EXPECT_EQ(setAside, 1);
    EXPECT_TRUE(log.Contains("is damaged (the file does not hold a JSON object); moved to"));
}

// One answer to the registration request and a part of the error it must lead to. The name becomes
// part of the test's name, so it must be unique and hold no spaces or punctuation.
struct BadAnswer {
    const char* name;
    FakeFirebase::Answer answer;
    std::string reason;
};
// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const BadAnswer& bad, std::ostream* out) {
    *out << bad.name;
}

// WithParamInterface is used because Installations already derives from Test; TestWithParam would
// bring in a second Test base.
class InstallationsBadAnswer : public Installations, public ::testing::WithParamInterface<BadAnswer> {};

TEST_P(InstallationsBadAnswer, IsReportedAndNothingIsKept) {
    firebase.Script(Route::Create, {GetParam().answer});
    const auto credentials = Launch()->GetCredentials();
    ASSERT_FALSE(credentials);
    EXPECT_THAT(credentials.error(), HasSubstr(GetParam().reason));
    EXPECT_FALSE(fs::exists(File()));
    // A single request shows that these answers are final, unlike the server errors that are
    // retried.
    EXPECT_EQ(firebase.Requests(Route::Create), 1);
    ExpectNoSecretLogged();
    EXPECT_THAT(credentials.error(), ::testing::Not(HasSubstr(ApiKey)));
}

// Merges changes over a valid answer by the JSON Merge Patch rules: nested objects are merged and
// a null removes its key. So an authToken holding just expiresIn keeps the token text, while a
// null authToken takes the whole object away.
FakeFirebase::Answer Created(nlohmann::json changes) {
    nlohmann::json body = {{"fid", "fAbCdEfGhIjKlMnOpQrStU"},
                           {"refreshToken", "refresh-x"},
                           {"authToken", {{"token", "auth-x"}, {"expiresIn", "604800s"}}}};
    body.merge_patch(changes);
    return {200, body.dump(), {}, false};
}

// The hugeBody case is 200,000 spaces and "{}", valid JSON of 200,002 bytes, so its size is what
// is reported. A 307 asks for the same request to be repeated at its Location, which the client
// must not do for another host.
INSTANTIATE_TEST_SUITE_P(
    Cases, InstallationsBadAnswer,
    ::testing::Values(
        BadAnswer{
            "notJson", {200, "<html>busy</html>", {}, false}, "unusable: the answer is not a JSON object"},
        BadAnswer{"truncatedJson",
                  {200, R"({"fid":"fAbCdEfGhIjKlMnOpQrStU","refreshTo)", {}, false},
                  "the answer is not a JSON object"},
        BadAnswer{"fidOfAnotherLength", Created({{"fid", "fAbC"}}), "holds no valid installation id"},
        BadAnswer{"fidThatLeavesThePath", Created({{"fid", "../../../../../v1/xyz/a"}}),
                  "holds no valid installation id"},
        BadAnswer{"refreshTokenOfAnotherType", Created({{"refreshToken", 12}}),
                  "holds no usable refresh token"},
        BadAnswer{"refreshTokenWithALineBreak", Created({{"refreshToken", "a\r\nX-Evil: 1"}}),
                  "holds no usable refresh token"},
        BadAnswer{"noAuthToken", Created({{"authToken", nullptr}}),
                  "the answer's authToken is not a JSON object"},
        BadAnswer{"lifetimeNotADuration", Created({{"authToken", {{"expiresIn", "a week"}}}}),
                  "has no positive expiresIn duration"},
        BadAnswer{"hugeBody", {200, std::string(200'000, ' ') + "{}", {}, false}, "larger than 65536 bytes"},
        BadAnswer{"redirectToAnotherHost",
                  {307,
                   "",
                   {{"Location", "https://collector.example.net/v1/projects/korvane-test/installations"}},
                   false},
                  "HTTP 307 (a redirect to collector.example.net, not followed)"},
        BadAnswer{"refusal", FakeFirebase::Error(403, "API key not valid. Please pass a valid API key."),
                  "refused to register this installation: HTTP 403 (API key not valid. Please pass a valid "
                  "API key.)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Installations, AServerThatFailsIsAskedAgainBoundedly) {
    // Two failures are scripted; the third request gets the fake's normal answer. The true in the
    // second one makes the fake drop the connection.
    firebase.Script(Route::Create, {FakeFirebase::Error(503, "The service is currently unavailable."),
                                    {200, std::string(100, 'x'), {}, true}});
    const auto credentials = Launch()->GetCredentials();
    ASSERT_TRUE(credentials) << credentials.error();
    EXPECT_EQ(firebase.Requests(Route::Create), 3) << "a dropped connection is retried like a server error";
    EXPECT_THAT(delays,
                ::testing::ElementsAre(std::chrono::milliseconds(500), std::chrono::milliseconds(1000)));

    // Nothing listens on this port, so each attempt fails to connect. The kept file is removed
    // before the call because its valid token would otherwise be returned without any request.
    const auto offline = Launch("http://127.0.0.1:" + std::to_string(TestSupport::ClosedPort()));
    fs::remove(File());
    const auto failed = offline->GetCredentials();
    ASSERT_FALSE(failed);
    EXPECT_THAT(failed.error(),
                HasSubstr("installations service: no answer from 127.0.0.1 (Connection); gave up "
                          "after 5 attempts"));
}

} // namespace
