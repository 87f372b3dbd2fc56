/*
 * Opens links outside the game and tests the connection. The page links take their address from
 * LinksLibrary and go through OpenLink, which checks the network before the address; SendMail
 * builds a mail link and hands it over directly. SimpleHasConnection relies on what the device
 * reports, while HasConnection sends a real request and blocks until it is answered or fails.
 */
#include "game/Tools/Velnor.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/services/HttpEndpoint.h"
#include "engine/services/HttpTransport.h"
#include "game/Services/AllServices.h"
#include "game/UIManagement/GameWindows/ErrorWindow.h"
#include "game/UIManagement/GameWindows/NewGame/LinksLibrary.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"

#include <chrono>

namespace Tools {

namespace {

using UIManagement::GameWindows::NewGame::LinksLibrary;

constexpr std::chrono::seconds ProbeTimeout{5};

} // namespace

// Fetched at each use rather than kept: the registry outlives every window, but not every test's run.
UIManagement::UIWindows::IWindowsService& Velnor::WindowsService() {
    return Services::AllServices::Container().Single<UIManagement::UIWindows::IWindowsService>().Value();
}

void Velnor::SettingApi::OpenLink(std::string_view url) {
    // This check comes first, so an empty address while offline brings up the error window, not
    // the warning.
    if (!Internet::SimpleHasConnection()) {
        WindowsService().OpenInHigherLayer<UIManagement::GameWindows::ErrorWindow>(
            UIManagement::GameWindows::ErrorType::NO_INTERNET);
        return;
    }
    if (url.empty()) {
        Engine::Debug::LogWarning("Links: no address is configured for this link");
        return;
    }
    Engine::Application::OpenURL(url);
}

void Velnor::SettingApi::RateUs() {
    OpenLink(LinksLibrary::Load().OwnStoreLink());
}

void Velnor::SettingApi::PrivacyPolicy() {
    OpenLink(LinksLibrary::Load().PrivacyPage());
}

void Velnor::SettingApi::MoreGames() {
    OpenLink(LinksLibrary::Load().DeveloperPage());
}

void Velnor::SettingApi::SendMail() {
    const std::string mailbox = LinksLibrary::Load().SupportMailbox();
    // Tested here because MailLink would turn an empty mailbox into a link that is itself not
    // empty.
    if (mailbox.empty()) {
        Engine::Debug::LogWarning("Links: no support mailbox is configured");
        return;
    }
    Engine::Application::OpenURL(MailLink(mailbox));
}

std::string Velnor::SettingApi::MailLink(std::string_view mailbox) {
    // The brackets of the subject become %5B and %5D; the mailbox is inserted as it stands.
    return "mailto:" + std::string(mailbox) +
           "?subject=" + MyEscapeURL("[FEEDBACK]" + std::string(GAME_NAME)) + "&body=" + MyEscapeURL("");
}

std::string Velnor::SettingApi::MyEscapeURL(std::string_view text) {
    return Engine::HttpTransport::Encode(text);
}

bool Velnor::Internet::SimpleHasConnection() {
    return Engine::Application::IsInternetReachable();
}

bool Velnor::Internet::HasConnection() {
    return HasConnection(LinksLibrary::Load().ConnectivityProbe());
}

// An address that does not parse, a request without an answer and a refused status all end in the
// same log line and false.
bool Velnor::Internet::HasConnection(std::string_view probe) {
    auto endpoint = Engine::HttpEndpoint::Parse(probe);
    if (endpoint) {
        Engine::HttpTransport transport(std::move(*endpoint), {ProbeTimeout, ProbeTimeout, ProbeTimeout},
                                        "Korvane");
        const auto answer = transport.Get("", {});
        // Redirects count as an answer: 204 and 302 pass, 404 and 500 do not.
        if (answer && answer->status >= 200 && answer->status < 400) {
            return true;
        }
    }
    Engine::Debug::Log("HAS NO INTERNET!");
    return false;
}

} // namespace Tools
