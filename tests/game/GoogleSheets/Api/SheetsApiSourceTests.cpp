#include "engine/core/AtomicFile.h"
#include "game/GoogleSheets/Api/SheetsApiSource.h"
#include "game/GoogleSheets/CsvSheetSource.h"
#include "game/GoogleSheets/GoogleSheetsParser.h"
#include "game/GoogleSheets/GoogleSheetsSettings/ConfigReaders.h"
#include "tests/game/GoogleSheets/Api/FakeSheetsService.h"
#include "tests/support/HeadlessApp.h"

#include <fstream>
#include <gmock/gmock.h>
#include <sstream>

namespace {

using namespace GoogleSheets;
using GoogleSheets::Api::SheetsApiSource;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using TestSupport::FakeSheetsService;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

const fs::path SourceRoot = fs::path(KORVANE_TEST_FIXTURES).parent_path().parent_path();
const std::string Email = "import@korvane-tools.iam.gserviceaccount.com";
const std::string SheetID = "1Kx-design_Sheet";
const GoogleSheetsSettings::LevelDataReader Levels;

class NamedSheet : public ReaderParams {
public:
    explicit NamedSheet(std::string sheet) : _sheet(std::move(sheet)) {}
    [[nodiscard]] std::string Sheet() const override { return _sheet; }
    [[nodiscard]] std::string FromCell() const override { return "A1"; }
    [[nodiscard]] std::string ToCell() const override { return "B2"; }
    [[nodiscard]] std::vector<ReadSetupEntry> ReadSetup() const override { return {}; }

private:
    std::string _sheet;
};

// A designer's set-up: the account's key file beside the settings that name it, pointed at the fake.
// Nothing sleeps: the client's waits are recorded, its jitter is always the largest.
class SheetsApi : public ::testing::Test {
protected:
    void WriteKeyFile(const std::string& text) { std::ofstream(folder.Path() / "key.json") << text; }
    static std::string KeyFile(const std::string& pem) {
        return nlohmann::json{{"type", "service_account"},
                              {"project_id", "korvane-tools"},
                              {"private_key", pem},
                              {"client_email", Email},
                              // Never contacted: the settings send the import to the fake.
                              {"token_uri", "https://oauth2.invalid/token"}}
            .dump();
    }

    tl::expected<std::unique_ptr<SheetsApiSource>, ImportError>
    Open(const nlohmann::json& changes = nlohmann::json::object()) {
        nlohmann::json settings = {{"sheetID", SheetID},
                                   {"clientSecrets", "key.json"},
                                   {"apiBaseUrl", service.BaseUrl()},
                                   {"tokenUri", service.TokenUri()}};
        settings.update(changes);
        std::ofstream(SettingsPath()) << settings.dump();
        return SheetsApiSource::FromSettingsFile(SettingsPath(), Options());
    }
    // The import of one range, or the message that stopped it.
    std::string ErrorOf(const nlohmann::json& changes = nlohmann::json::object()) {
        auto source = Open(changes);
        if (!source) {
            return source.error().message;
        }
        const auto rows = (*source)->GetRows(Levels);
        return rows ? "(rows)" : rows.error().message;
    }

    [[nodiscard]] fs::path SettingsPath() const { return folder.Path() / "sheets.json"; }
    Engine::SpreadsheetClientOptions Options() {
        Engine::SpreadsheetClientOptions options;
        options.retry = retry;
        options.unixNow = [this] { return now; };
        options.sleep = [this](std::chrono::milliseconds delay) { delays.push_back(delay); };
        options.jitter = [] { return 1.0; };
        return options;
    }

    TestSupport::LogCapture log;
    TestSupport::TempFolder folder;
    TestSupport::TestRsaKey key;
    FakeSheetsService service{key, Email, SheetID, SourceRoot / "design"};
    Engine::RetryPolicy retry;
    std::int64_t now = 1'800'000'000;
    std::vector<std::chrono::milliseconds> delays;

    void SetUp() override { WriteKeyFile(KeyFile(key.PrivatePem())); }
};

TEST_F(SheetsApi, ImportsTheDesignWorkbookToTheSameBytesAsItsCsvFiles) {
    auto source = Open();
    ASSERT_TRUE(source) << source.error().message;
    TestSupport::TempFolder online;
    TestSupport::TempFolder offline;
    const auto imported = GoogleSheetsParser::LoadDatabase(**source, online.Path());
    ASSERT_TRUE(imported) << imported.error().message;
    CsvSheetSource csv(SourceRoot / "design");
    ASSERT_TRUE(GoogleSheetsParser::LoadDatabase(csv, offline.Path()));
    for (const char* file :
         {"ConfigTemplate.bytes", "Localization/English.csv", "Localization/Russian.csv"}) {
        EXPECT_EQ(Engine::ReadFile(online.Path() / file).value(),
                  Engine::ReadFile(offline.Path() / file).value())
            << file;
    }

    EXPECT_THAT(service.Problems(), ::testing::IsEmpty());
    EXPECT_EQ(service.TokenRequests(), 1) << "one token serves every range";
    EXPECT_EQ(service.ValuesRequests(), 12)
        << "five tables and the localization sheet, and the rows below each";
    EXPECT_THAT(service.Ranges(), ::testing::Contains("'Levels(branchB)'!A2:E109"));
    EXPECT_THAT(
        service.Targets(),
        ::testing::Contains("/v4/spreadsheets/1Kx-design_Sheet/values/%27Levels%28branchB%29%27%21A2%3AE109"
                            "?majorDimension=ROWS&valueRenderOption=FORMATTED_VALUE"));
    EXPECT_TRUE(delays.empty());
}

TEST_F(SheetsApi, RenewsTheTokenOnlyShortlyBeforeItExpires) {
    auto source = Open();
    ASSERT_TRUE(source) << source.error().message;
    ASSERT_TRUE((*source)->GetRows(Levels));
    now += 3539;
    ASSERT_TRUE((*source)->GetRows(Levels));
    EXPECT_EQ(service.TokenRequests(), 1);
    now += 1;
    ASSERT_TRUE((*source)->GetRows(Levels));
    EXPECT_EQ(service.TokenRequests(), 2);
    EXPECT_THAT(service.Problems(), ::testing::IsEmpty());
}

TEST_F(SheetsApi, RetriesThrottlingAndServerErrorsWithGrowingDelays) {
    service.ScriptValues({FakeSheetsService::Error(429, "Quota exceeded"),
                          FakeSheetsService::Error(503, "The service is currently unavailable.")});
    auto source = Open();
    ASSERT_TRUE(source) << source.error().message;
    const auto rows = (*source)->GetRows(Levels);
    ASSERT_TRUE(rows) << rows.error().message;
    EXPECT_EQ(rows->size(), 108U);
    EXPECT_EQ(service.ValuesRequests(), 3);
    EXPECT_THAT(delays, ElementsAre(500ms, 1000ms));
    EXPECT_TRUE(log.Contains("spreadsheet service: HTTP 429 (Quota exceeded); trying again in 0.5 s"));
}

TEST_F(SheetsApi, WaitsAsLongAsTheServiceAsksUpToAMinute) {
    auto soon = FakeSheetsService::Error(429, "Quota exceeded");
    soon.retryAfter = "7";
    auto late = FakeSheetsService::Error(503, "Backend Error");
    late.retryAfter = "3600";
    service.ScriptValues({soon, late});
    EXPECT_EQ(ErrorOf(), "(rows)");
    EXPECT_THAT(delays, ElementsAre(7000ms, 60000ms));
}

TEST_F(SheetsApi, GivesUpAfterTheLastAttemptWithCappedDelays) {
    retry.maxAttempts = 7;
    service.ScriptValues(
        std::vector(7, FakeSheetsService::Error(503, "The service is currently unavailable.")));
    EXPECT_EQ(ErrorOf(),
              "Levels!A2:E109: spreadsheet service: HTTP 503 (The service is currently unavailable.); "
              "gave up after 7 attempts");
    EXPECT_EQ(service.ValuesRequests(), 7);
    EXPECT_THAT(delays, ElementsAre(500ms, 1000ms, 2000ms, 4000ms, 8000ms, 8000ms));
}

TEST_F(SheetsApi, RetriesALostConnectionAsBoundedly) {
    const std::string closed = "http://127.0.0.1:" + std::to_string(TestSupport::ClosedPort());
    EXPECT_EQ(ErrorOf({{"apiBaseUrl", closed}}), "Levels!A2:E109: spreadsheet service: no answer from "
                                                 "127.0.0.1 (Connection); gave up after 5 attempts");
    EXPECT_EQ(delays.size(), 4U);
}

TEST_F(SheetsApi, AnHttpsServerWhoseCertificateDoesNotVerifyIsNotTrusted) {
    std::ofstream(folder.Path() / "tls.crt") << key.SelfSignedCertificatePem();
    std::ofstream(folder.Path() / "tls.key") << key.PrivatePem();
    httplib::SSLServer impostor((folder.Path() / "tls.crt").c_str(), (folder.Path() / "tls.key").c_str());
    impostor.Get(".*", [](const httplib::Request&, httplib::Response& response) { response.status = 200; });
    const TestSupport::ServerThread running(impostor);
    const std::string https = "https://127.0.0.1:" + std::to_string(running.Port());
    EXPECT_EQ(ErrorOf({{"apiBaseUrl", https}}),
              "Levels!A2:E109: spreadsheet service: no answer from 127.0.0.1 (SSLServerVerification): its "
              "certificate could not be verified");
    EXPECT_TRUE(delays.empty()) << "a certificate does not get better by asking again";
}

struct Refusal {
    const char* name;
    FakeSheetsService::Answer answer;
    std::string message;
};
void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

class SheetsApiRefusal : public SheetsApi, public ::testing::WithParamInterface<Refusal> {};

TEST_P(SheetsApiRefusal, IsReportedAtOnceWithWhatToDo) {
    service.ScriptValues({GetParam().answer});
    EXPECT_EQ(ErrorOf(), "Levels!A2:E109: spreadsheet service: " + GetParam().message);
    EXPECT_EQ(service.ValuesRequests(), 1);
    EXPECT_TRUE(delays.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, SheetsApiRefusal,
    ::testing::Values(
        Refusal{
            "unauthorized", FakeSheetsService::Error(401, "Request had invalid authentication credentials."),
            "HTTP 401 (Request had invalid authentication credentials.); the access token was not accepted"},
        Refusal{
            "forbidden", FakeSheetsService::Error(403, "The caller does not have permission"),
            "HTTP 403 (The caller does not have permission); share the spreadsheet with "
            "import@korvane-tools.iam.gserviceaccount.com (Viewer is enough) and check that the Sheets API "
            "is enabled for its project"},
        Refusal{"notFound", FakeSheetsService::Error(404, "Requested entity was not found."),
                "HTTP 404 (Requested entity was not found.); no spreadsheet has the id '1Kx-design_Sheet'"},
        Refusal{"badRange", FakeSheetsService::Error(400, "Unable to parse range: 'Levels'!A2:E109"),
                "HTTP 400 (Unable to parse range: 'Levels'!A2:E109)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SheetsApi, AKeyTheServiceDoesNotKnowIsRefusedNamingTheAccount) {
    const TestSupport::TestRsaKey stranger;
    WriteKeyFile(KeyFile(stranger.PrivatePem()));
    EXPECT_EQ(ErrorOf(), "Levels!A2:E109: the token endpoint 127.0.0.1 refused the service account " + Email +
                             ": HTTP 400 (invalid_grant: Invalid JWT Signature.)");
    EXPECT_EQ(service.TokenRequests(), 1);
    EXPECT_EQ(service.ValuesRequests(), 0);
}

TEST_F(SheetsApi, SettingsAndKeyFilesThatCannotServeAreRefusedBeforeAnyRequest) {
    const std::string settings = SettingsPath().string();
    EXPECT_EQ(ErrorOf({{"sheetID", ""}}),
              settings + ": 'sheetID' and 'clientSecrets' (the service-account key file) must both be given");
    EXPECT_TRUE(log.Contains("GoogleSheetsSettings filds are empty!"));
    EXPECT_EQ(ErrorOf({{"clientSecrets", "absent.json"}}),
              (folder.Path() / "absent.json").string() + ": cannot read the service-account key file");
    EXPECT_EQ(ErrorOf({{"apiBaseUrl", "http://sheets.example.com"}}),
              settings +
                  ": spreadsheet service: the address 'http://sheets.example.com' must use https (plain "
                  "http is only for this machine)");
    EXPECT_EQ(ErrorOf({{"tokenUri", "http://127.0.0.1.example.com/token"}}),
              settings +
                  ": token endpoint: the address 'http://127.0.0.1.example.com/token' must use https (plain "
                  "http is only for this machine)");
    // The id is a path segment of the request: it must not reach elsewhere.
    EXPECT_EQ(ErrorOf({{"sheetID", "../../drive/v3/files"}}),
              "Levels!A2:E109: the spreadsheet id must be letters, digits, '-' and '_' only");
    EXPECT_EQ(service.TokenRequests(), 0);
    EXPECT_EQ(service.ValuesRequests(), 0);

    fs::remove(SettingsPath());
    EXPECT_EQ(SheetsApiSource::FromSettingsFile(SettingsPath(), Options()).error().message,
              settings + ": cannot read the spreadsheet settings file");
    EXPECT_TRUE(log.Contains("Cant find GoogleSheetsSettings"));
}

TEST_F(SheetsApi, ThePrivateKeyNeverShowsInMessagesOrTheLog) {
    const std::string pem = key.PrivatePem();
    const std::string keyPath = (folder.Path() / "key.json").string();
    std::vector<std::string> messages;

    // A fault inside the key's text: a JSON parser's own message would quote the bytes around it.
    std::string badEscape = KeyFile(pem);
    badEscape.insert(badEscape.find("private_key") + 200, "\\q");
    WriteKeyFile(badEscape);
    messages.push_back(ErrorOf());
    nlohmann::json noEmail = nlohmann::json::parse(KeyFile(pem));
    noEmail.erase("client_email");
    WriteKeyFile(noEmail.dump());
    messages.push_back(ErrorOf());
    WriteKeyFile(KeyFile("-----BEGIN PRIVATE KEY-----\n" + pem.substr(pem.find('\n') + 20)));
    messages.push_back(ErrorOf());
    WriteKeyFile(KeyFile(pem));
    service.ScriptValues({FakeSheetsService::Error(403, "The caller does not have permission"),
                          FakeSheetsService::Error(503, "Backend Error")});
    messages.push_back(ErrorOf());
    retry.maxAttempts = 1;
    messages.push_back(ErrorOf());

    EXPECT_EQ(messages[0], keyPath + ": is not a JSON object (expected a service-account key file)");
    EXPECT_EQ(messages[1],
              keyPath + ": the field 'client_email' is missing (a service-account key file holds it)");
    EXPECT_EQ(messages[2], (folder.Path() / "sheets.json").string() + ": " + keyPath +
                               ": the field 'private_key' does not hold a readable PEM private key");
    EXPECT_THAT(messages[3], HasSubstr("HTTP 403"));
    EXPECT_THAT(messages[4], HasSubstr("HTTP 503"));
    std::istringstream lines(pem);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("-----")) {
            continue;
        }
        const std::string secret = line.substr(10, 40);
        for (const std::string& message : messages) {
            EXPECT_THAT(message, ::testing::Not(HasSubstr(secret)));
        }
        for (const std::string& logged : log.Texts()) {
            EXPECT_THAT(logged, ::testing::Not(HasSubstr(secret)));
        }
    }
}

TEST_F(SheetsApi, SheetNamesReachTheServiceWhole) {
    auto source = Open();
    ASSERT_TRUE(source) << source.error().message;
    // Sheets the fake does not have: only what arrived counts.
    (void)(*source)->GetRows(NamedSheet("Jon's Data"));
    (void)(*source)->GetRows(NamedSheet("a/b?c#d%e&f+g"));
    EXPECT_THAT(service.Ranges(), ElementsAre("'Jon''s Data'!A1:B2", "'a/b?c#d%e&f+g'!A1:B2"));
}

} // namespace
