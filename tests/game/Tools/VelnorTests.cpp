/*
 * Checks the helpers that build and vet outgoing addresses: URL escaping and the mailto link, the
 * links read from the services configuration, and the connectivity probe. The link tests make a
 * PlatformServicesConfig from the shipped file or from inline JSON, hand it to LinksLibrary::Read,
 * then look at both the getters and the warnings logged on the way. The probe test runs an HTTP
 * server on this machine, so that a good answer, an error answer and a refused connection can each
 * be produced at will.
 */
#include "engine/services/PlatformServicesConfig.h"
#include "game/Tools/Velnor.h"
#include "game/UIManagement/GameWindows/NewGame/LinksLibrary.h"
#include "tests/support/HeadlessApp.h"
#include "tests/support/LoopbackServer.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using nlohmann::json;
using Tools::Velnor;
using UIManagement::GameWindows::NewGame::GameType;
using UIManagement::GameWindows::NewGame::LinksLibrary;

TEST(Velnor, EscapesEverythingButUnreservedCharactersWithSpacesAsPercentTwenty) {
    // Escaping works on UTF-8 bytes and not on characters: the five Cyrillic letters are ten bytes
    // and give ten escapes, the first letter becoming %D0%9E. A literal plus becomes %2B, so a
    // reader that takes a plus for a space still gets the original text.
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"", ""},
        {"Plain-text_1.2~", "Plain-text_1.2~"},
        {"a b+c", "a%20b%2Bc"},
        {"x&cc=evil@example.com?#", "x%26cc%3Devil%40example.com%3F%23"},
        {"[FEEDBACK]Brindlewick", "%5BFEEDBACK%5DBrindlewick"},
        {"Отзыв", "%D0%9E%D1%82%D0%B7%D1%8B%D0%B2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Velnor::SettingApi::MyEscapeURL(c.text), c.escaped);
    }
    // The subject is the escaped form from the table above, while the address goes in as it is,
    // with its at sign intact. The body stays empty.
    EXPECT_EQ(Velnor::SettingApi::MailLink("help@studio.example"),
              "mailto:help@studio.example?subject=%5BFEEDBACK%5DBrindlewick&body=");
}

TEST(LinksLibrary, TheShippedConfigurationNamesEveryAddress) {
    const auto config = Engine::PlatformServicesConfig::Load(
        std::filesystem::path(KORVANE_RESOURCES_DIR) / "Services" / "PlatformServices.json", {});
    // The capture must exist before Read, because unfit values are reported while the
    // configuration is being read.
    TestSupport::LogCapture log;
    const LinksLibrary links = LinksLibrary::Read(config);
    EXPECT_EQ(log.CountOf(Engine::LogType::Warning), 0U);
    EXPECT_EQ(links.OwnStoreLink(), links.StorePagePrefix() + links.PackageIdentifier());
    for (const std::string* value : {&links.PrivacyPage(), &links.DeveloperPage(), &links.ConnectivityProbe(),
                                     &links.PackageIdentifier(), &links.SupportMailbox()}) {
        EXPECT_FALSE(value->empty());
    }
    EXPECT_NE(links.StoreLink(GameType::QuillmoorTiles), links.StoreLink(GameType::FennickOrchard));
    // The loop goes over the listed game types, so a type added there without a proper address in
    // the shipped file fails here.
    for (const GameType game : UIManagement::GameWindows::NewGame::AllGameTypes) {
        SCOPED_TRACE(static_cast<int>(game));
        EXPECT_TRUE(LinksLibrary::IsWebAddress(links.StoreLink(game)));
        EXPECT_NE(links.StoreLink(game).find("referrer="), std::string::npos)
            << "the click is marked as ours";
    }
    // A value outside the known games throws, unlike a known game without a usable address, which
    // gives an empty string (see the next test).
    EXPECT_THROW((void)links.StoreLink(static_cast<GameType>(7)), std::out_of_range);
}

// Maps a JSON key to its getter through pointers to member functions, so that one table of cases
// can drive five settings. It returns a copy, which outlives the temporary LinksLibrary passed in
// by the caller. An unknown key throws, so a typo in a case cannot pass as a value that was left
// out.
std::string ValueOf(const LinksLibrary& links, std::string_view key) {
    const struct {
        std::string_view key;
        const std::string& (LinksLibrary::*value)() const;
    } keys[] = {{"privacyPage", &LinksLibrary::PrivacyPage},
                {"developerPage", &LinksLibrary::DeveloperPage},
                {"supportMailbox", &LinksLibrary::SupportMailbox},
                {"packageIdentifier", &LinksLibrary::PackageIdentifier},
                {"storePagePrefix", &LinksLibrary::StorePagePrefix}};
    for (const auto& entry : keys) {
        if (entry.key == key) {
            return (links.*entry.value)();
        }
    }
    throw std::invalid_argument("no such key");
}

// Values that would open something else than the link meant (another scheme, extra mail headers, a path
// with spaces or quotes) are left out, each with one warning that names the key and not the value.
TEST(LinksLibrary, AValueUnfitForItsKeyIsLeftOut) {
    // Fitness depends on the key: an underscore passes in a package identifier but not in the host
    // of a page, and a plus passes in the name of a mailbox.
    const struct {
        const char* key;
        const char* value;
        bool kept;
    } cases[] = {
        {"privacyPage", "https://studio.example/privacy?lang=en", true},
        {"privacyPage", "http://studio.example/privacy", true},
        {"privacyPage", "file:///etc/passwd", false},
        {"privacyPage", "javascript:alert(1)", false},
        {"privacyPage", "https://studio.example/a b", false},
        {"privacyPage", "https://studio.example/\"onclick", false},
        {"privacyPage", "https:///nohost", false},
        {"developerPage", "https://bad_host.example/", false},
        {"supportMailbox", "help@studio.example", true},
        {"supportMailbox", "help+games@studio.example", true},
        {"supportMailbox", "help@studio.example?cc=all@studio.example", false},
        {"supportMailbox", "help studio.example", false},
        {"supportMailbox", "help@localhost", false},
        {"supportMailbox", "@studio.example", false},
        {"packageIdentifier", "com.studio.game_2", true},
        {"packageIdentifier", "com.studio.game&referrer=x", false},
        {"storePagePrefix", "https://store.example/details?id=", true},
        {"storePagePrefix", "ftp://store.example/", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        TestSupport::LogCapture log;
        // Only the key under test is present. As a kept value must log no warning at all, this
        // also shows that the absent links are not reported.
        const auto config =
            Engine::PlatformServicesConfig::FromJson({{"links", {{c.key, c.value}}}}, nullptr);
        const std::string read = ValueOf(LinksLibrary::Read(config), c.key);
        EXPECT_EQ(read, c.kept ? c.value : "");
        EXPECT_EQ(log.CountOf(Engine::LogType::Warning), c.kept ? 0U : 1U);
        EXPECT_EQ(log.Contains(c.value), false) << "the value itself is never logged";
    }
    // A mail address is text but no web address, and the number 3 is not even text. Both read as
    // empty instead of throwing.
    const auto games = Engine::PlatformServicesConfig::FromJson(
        {{"links", {{"promotedGames", {{"QuillmoorTiles", "mailto:x@y.example"}, {"FennickOrchard", 3}}}}}},
        nullptr);
    const LinksLibrary links = LinksLibrary::Read(games);
    EXPECT_EQ(links.StoreLink(GameType::QuillmoorTiles), "");
    EXPECT_EQ(links.StoreLink(GameType::FennickOrchard), "");
    EXPECT_EQ(links.OwnStoreLink(), "") << "no prefix and no identifier make no address";
}

TEST(Velnor, AConnectionIsThereOnlyWhenTheProbeAnswers) {
    httplib::Server server;
    // The routes are added before the server thread starts, since the server reads them while it
    // handles requests.
    server.Get("/", [](const httplib::Request&, httplib::Response& response) { response.status = 204; });
    server.Get("/missing",
               [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
    const TestSupport::ServerThread thread(server);
    const std::string local = "http://127.0.0.1:" + std::to_string(thread.Port());
    // Being reachable is not enough: the 204 answer counts as a connection and the 404 does not,
    // although the same server sent both.
    const struct {
        std::string probe;
        bool connected;
    } cases[] = {
        {local + "/", true},
        {local + "/missing", false},
        {"http://127.0.0.1:" + std::to_string(TestSupport::ClosedPort()) + "/", false},
        {"http://plain.example/", false}, // plain http leaves this machine never
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.probe);
        TestSupport::LogCapture log;
        EXPECT_EQ(Velnor::Internet::HasConnection(c.probe), c.connected);
        // The message is expected for each way of failing, an empty probe address included, and
        // must be absent after a good answer.
        EXPECT_EQ(log.Contains("HAS NO INTERNET!"), !c.connected);
    }
}

} // namespace
