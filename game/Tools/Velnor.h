#pragma once

#include <string>
#include <string_view>

namespace UIManagement::UIWindows {
class IWindowsService;
}

namespace Tools {

// Links outside the game (the privacy page, store pages, a mail to support) opened with the system after a
// check that the device is online; offline, the no-internet error window shows instead. The addresses come
// from the links configuration, read at each call, and every link goes through Application::OpenURL, which
// opens web and mail links only.
class Velnor {
public:
    static constexpr std::string_view GAME_NAME = "Brindlewick";

    class SettingApi {
    public:
        // Opens the link when the device reports a network; otherwise the error window NO_INTERNET in a
        // higher layer, and nothing is opened.
        static void OpenLink(std::string_view url);
        // This game's store page.
        static void RateUs();
        static void PrivacyPolicy();
        // The maker's page in the store.
        static void MoreGames();
        // A mail to the support mailbox, subject "[FEEDBACK]" and the game's name, empty body.
        static void SendMail();

        // The mail link SendMail opens for a mailbox.
        [[nodiscard]] static std::string MailLink(std::string_view mailbox);
        // Percent-encoding of everything but letters, digits and "-._~" (UTF-8 bytes one by one), so a space
        // is "%20" and no character can end the value it stands in.
        [[nodiscard]] static std::string MyEscapeURL(std::string_view text);
    };

    class Internet {
    public:
        // Whether the device reports any network.
        [[nodiscard]] static bool SimpleHasConnection();
        // Whether the configured probe address answers; blocks for up to a few seconds.
        [[nodiscard]] static bool HasConnection();
        // Whether this address answers (an http address only on this machine's loopback).
        [[nodiscard]] static bool HasConnection(std::string_view probe);
    };

private:
    [[nodiscard]] static UIManagement::UIWindows::IWindowsService& WindowsService();
};

} // namespace Tools
