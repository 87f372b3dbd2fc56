/*
 * Reads the game's outside links from the platform configuration and keeps only those that pass a
 * check of their form. Read does the work and Load feeds it the game's own configuration. A
 * setting that fails its check is logged by key and kept as an empty string, so users of the
 * library see it just like one that was never set. The store links of the promoted games are held
 * in a map keyed by game type.
 */
#include "game/UIManagement/GameWindows/NewGame/LinksLibrary.h"

#include "engine/core/Log.h"
#include "engine/services/PlatformServicesConfig.h"

#include <algorithm>
#include <stdexcept>

namespace UIManagement::GameWindows::NewGame {

namespace {

// Compares plain ASCII ranges, so the result does not depend on the locale and accented letters
// are refused.
bool IsLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The key's text when it passes the check; empty (with a warning naming the key, never its value) when it is
// set but fails.
std::string Checked(std::string text, std::string_view key, bool (*isValid)(std::string_view)) {
    // An unset setting is returned as it is, without a warning.
    if (text.empty() || isValid(text)) {
        return text;
    }
    Engine::Debug::LogWarning("Links: the setting '" + std::string(key) + "' is not usable; it is left out");
    return {};
}

} // namespace

bool LinksLibrary::IsWebAddress(std::string_view text) {
    std::string_view rest;
    if (text.starts_with("https://")) {
        rest = text.substr(8);
    } else if (text.starts_with("http://")) {
        rest = text.substr(7);
    } else {
        return false;
    }
    // The host ends at the first port, path, query or fragment sign, or at the end of the text:
    // "a.b:80/c" gives "a.b". Text that starts with one of these signs has an empty host and
    // fails.
    const std::string_view host = rest.substr(0, rest.find_first_of(":/?#"));
    const bool validHost = !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        return IsLetterOrDigit(c) || c == '-' || c == '.';
    });
    // Printable characters that may stand in an address unencoded: no spaces, quotes or angle brackets.
    constexpr std::string_view Unsafe = " \"<>\\^`{|}";
    // The scheme was matched literally, so only the rest is checked. The unsigned cast makes bytes
    // from 0x80 up compare as large numbers, so the upper bound refuses them whether or not char
    // is signed.
    return validHost && std::all_of(rest.begin(), rest.end(), [Unsafe](char c) {
               const auto code = static_cast<unsigned char>(c);
               return code > 0x20 && code < 0x7F && Unsafe.find(c) == std::string_view::npos;
           });
}

bool LinksLibrary::IsMailbox(std::string_view text) {
    const std::size_t at = text.find('@');
    if (at == std::string_view::npos || at == 0 || text.find('@', at + 1) != std::string_view::npos) {
        return false;
    }
    const std::string_view local = text.substr(0, at);
    const std::string_view domain = text.substr(at + 1);
    // Nothing that would end the address inside a mail link: no '?', '&', '#', ',' or spaces.
    const bool validLocal = std::all_of(local.begin(), local.end(), [](char c) {
        return IsLetterOrDigit(c) || c == '.' || c == '_' || c == '-' || c == '+';
    });
    // The domain needs a dot that is neither first nor last, so "a@b", "a@.b" and "a@b." all fail.
    // An empty domain fails too, having no dot.
    const bool validDomain = domain.find('.') != std::string_view::npos && !domain.starts_with('.') &&
                             !domain.ends_with('.') && std::all_of(domain.begin(), domain.end(), [](char c) {
                                 return IsLetterOrDigit(c) || c == '.' || c == '-';
                             });
    return validLocal && validDomain;
}

bool LinksLibrary::IsPackageIdentifier(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](char c) { return IsLetterOrDigit(c) || c == '.' || c == '_'; });
}

LinksLibrary LinksLibrary::Read(const Engine::PlatformServicesConfig& config) {
    const auto text = [&config](std::string_view key) { return config.Text(Section, key); };
    LinksLibrary links;
    links._storePagePrefix = Checked(text("storePagePrefix"), "storePagePrefix", IsWebAddress);
    links._packageIdentifier = Checked(text("packageIdentifier"), "packageIdentifier", IsPackageIdentifier);
    links._privacyPage = Checked(text("privacyPage"), "privacyPage", IsWebAddress);
    links._developerPage = Checked(text("developerPage"), "developerPage", IsWebAddress);
    links._connectivityProbe = Checked(text("connectivityProbe"), "connectivityProbe", IsWebAddress);
    links._supportMailbox = Checked(text("supportMailbox"), "supportMailbox", IsMailbox);

    // The value is returned as a copy, which the const reference keeps alive for the loop. A
    // missing key gives an empty object, so no store links are read.
    const auto& games = config.Section(Section).value("promotedGames", nlohmann::json::object());
    for (const GameType game : AllGameTypes) {
        const std::string name(ToString(game));
        const auto found = games.is_object() ? games.find(name) : games.end();
        // A missing or non-string entry is passed over without a warning and gets no map entry. A
        // string that fails the check is stored empty, and StoreLink returns the same empty text
        // for both.
        if (games.is_object() && found != games.end() && found->is_string()) {
            links._storeLinks[game] =
                Checked(found->get<std::string>(), "promotedGames." + name, IsWebAddress);
        }
    }
    return links;
}

LinksLibrary LinksLibrary::Load() {
    return Read(Engine::PlatformServicesConfig::LoadForGame());
}

std::string LinksLibrary::StoreLink(GameType game) const {
    // A value that is no member is a caller's error and throws; a known game without a usable link
    // just gives an empty string.
    if (ToString(game).empty()) {
        throw std::out_of_range("No store link for the game type " + std::to_string(static_cast<int>(game)));
    }
    const auto found = _storeLinks.find(game);
    return found == _storeLinks.end() ? std::string() : found->second;
}

std::string LinksLibrary::OwnStoreLink() const {
    // Both parts are needed, since either alone would give an incomplete link. They are joined
    // without a separator, so the configured prefix must end right where the identifier begins.
    if (_storePagePrefix.empty() || _packageIdentifier.empty()) {
        return {};
    }
    return _storePagePrefix + _packageIdentifier;
}

} // namespace UIManagement::GameWindows::NewGame
