#include "engine/core/AtomicFile.h"
#include "game/GoogleSheets/Api/SheetsApiSource.h"
#include "game/GoogleSheets/CsvSheetSource.h"
#include "game/GoogleSheets/GoogleSheetsParser.h"
#include "game/GoogleSheets/GoogleSheetsSettings/ConfigReaders.h"
#include "tests/game/GoogleSheets/Api/FakeSheetsService.h"
#include "tests/support/HeadlessApp.h"

#include <fstream>
#include <gmock/gmock.h>
#include <map>
#include <sstream>

namespace {

using namespace GoogleSheets;
using GoogleSheets::Api::SheetsApiSource;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using TestSupport::ClosedPort;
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

// The files an import of `source` writes, by their paths inside the output folder.
std::map<std::string, std::vector<std::byte>> ImportedFiles(ISheetSource& source,
                                                            std::string* error = nullptr) {
    TestSupport::TempFolder out;
    const auto catalog =
        ItemCatalog::FromFolder(SourceRoot / "resources" / "Models" / "ItemsForLevel").value();
    const auto imported = GoogleSheetsParser::LoadDatabase(source, out.Path(), catalog);
    std::map<std::string, std::vector<std::byte>> files;
    if (!imported) {
        if (error != nullptr) {
            *error = imported.error().message;
        }
        return files;
    }
    for (const std::string& file : imported->files) {
        files[file] = Engine::ReadFile(out.Path() / file).value();
    }
    return files;
}

// The design workbook's sheets, to be changed by a test.
void CopyDesign(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(SourceRoot / "design")) {
        fs::copy(entry.path(), folder / entry.path().filename());
    }
}

// The service's sheets end at their last filled row, as a designer's sheet does once the empty rows
// are deleted: no request may reach past it.
TEST_F(SheetsApi, ImportsTheDesignWorkbookToTheSameBytesAsItsCsvFiles) {
    auto source = Open();
    ASSERT_TRUE(source) << source.error().message;
    std::string error;
    const auto online = ImportedFiles(**source, &error);
    ASSERT_EQ(online.size(), 3U) << error;
    CsvSheetSource csv(SourceRoot / "design");
    EXPECT_EQ(online, ImportedFiles(csv));

    EXPECT_THAT(service.Problems(), ::testing::IsEmpty());
    EXPECT_EQ(service.TokenRequests(), 1) << "one token serves every range";
    EXPECT_EQ(service.ValuesRequests(), 6) << "each of the six sheets once, whole";
    EXPECT_THAT(service.Ranges(), ::testing::Contains("'Levels(branchB)'"));
    EXPECT_THAT(service.Targets(),
                ::testing::Contains("/v4/spreadsheets/1Kx-design_Sheet/values/%27Levels%28branchB%29%27"
                                    "?majorDimension=ROWS&valueRenderOption=UNFORMATTED_VALUE"));
    EXPECT_TRUE(delays.empty());
}

TEST_F(SheetsApi, TheFakeRefusesARangePastTheGridAsTheServiceDoes) {
    auto client = Engine::SpreadsheetClient::Create(
        Engine::ServiceAccountCredentials::FromFile(folder.Path() / "key.json").value(), [this] {
            auto options = Options();
            options.apiBaseUrl = service.BaseUrl();
            options.tokenUri = service.TokenUri();
            return options;
        }());
    ASSERT_TRUE(client) << client.error();
    // The rows just below the levels' range, on a sheet that ends with them.
    EXPECT_EQ(
        (*client)->GetValues(SheetID, "'Levels'!A110:E1109").error(),
        "spreadsheet service: HTTP 400 (Range ('Levels'!A110:E1109) exceeds grid limits. Max rows: 109, "
        "max columns: 26)");
    EXPECT_EQ((*client)->GetValues(SheetID, "'Levels'!A109:E").value().size(), 1U);
    service.SetGrid("Levels", 1000, 26);
    EXPECT_TRUE((*client)->GetValues(SheetID, "'Levels'!A110:E1000").value().empty());
}

// What the sheet's locale shows ("1,500", "25%") does not reach the import: the cells read as in a
// saved workbook, and the import gives the same bytes as the CSV files of the same values.
TEST_F(SheetsApi, CellsReadAsTheirValuesNotAsTheSheetShowsThem) {
    const TestSupport::TempFolder sheets;
    CopyDesign(sheets.Path());
    std::string daily = Engine::ReadTextFile(sheets.Path() / "DailyReward.csv").value();
    daily.replace(daily.find("\n7,500,"), 7, "\n7,1500,");
    ASSERT_TRUE(Engine::WriteFileAtomically(sheets.Path() / "DailyReward.csv", daily));
    FakeSheetsService local{key, Email, SheetID, sheets.Path()};
    local.SetDisplay("DailyReward", "B8", "1,500");
    local.SetDisplay("DailyReward", "A8", "7.");
    local.SetDisplay("Levels", "E2", "0%");
    local.SetDisplay("Levels", "B3", "3.00");
    auto source = Open({{"apiBaseUrl", local.BaseUrl()}, {"tokenUri", local.TokenUri()}});
    ASSERT_TRUE(source) << source.error().message;
    std::string error;
    const auto online = ImportedFiles(**source, &error);
    ASSERT_EQ(online.size(), 3U) << error;
    CsvSheetSource csv(sheets.Path());
    EXPECT_EQ(online, ImportedFiles(csv));
    EXPECT_THAT(local.Problems(), ::testing::IsEmpty());
}

TEST_F(SheetsApi, ARowFarBelowARangeIsSeenOnline) {
    const TestSupport::TempFolder sheets;
    CopyDesign(sheets.Path());
    std::ofstream(sheets.Path() / "Achivments.csv", std::ios::app) << std::string(4000, '\n') << ",,late\n";
    FakeSheetsService local{key, Email, SheetID, sheets.Path()};
    auto source = Open({{"apiBaseUrl", local.BaseUrl()}, {"tokenUri", local.TokenUri()}});
    ASSERT_TRUE(source) << source.error().message;
    std::string error;
    EXPECT_TRUE(ImportedFiles(**source, &error).empty());
    EXPECT_EQ(error, "Achivments!C4011: the sheet goes on below A2:C10, the range the game reads; widen the "
                     "range or move the rows");
}

TEST_F(SheetsApi, RenewsTheTokenOnlyShortlyBeforeItExpires) {
    auto source = Open();
    ASSERT_TRUE(source) << source.error().message;
    // Each sheet is asked for once: three sheets, three requests.
    ASSERT_TRUE((*source)->GetRows(Levels));
    now += 3539;
    ASSERT_TRUE((*source)->GetRows(GoogleSheetsSettings::DailyRewardReader()));
    EXPECT_EQ(service.TokenRequests(), 1);
    now += 1;
    ASSERT_TRUE((*source)->GetRows(GoogleSheetsSettings::AchievementsReader()));
    EXPECT_EQ(service.TokenRequests(), 2);
    EXPECT_EQ(service.ValuesRequests(), 3);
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
    EXPECT_THAT(service.Ranges(), ElementsAre("'Jon''s Data'", "'a/b?c#d%e&f+g'"));
}

} // namespace
