#pragma once

#include "game/UIManagement/GameWindows/NewGame/GameType.h"

#include <map>
#include <string>
#include <string_view>

namespace Engine {
class PlatformServicesConfig;
}

namespace UIManagement::GameWindows::NewGame {

// The addresses the game opens outside itself, from the "links" section of the platform services file: the
// store page of each promoted game (with the referrer that marks a click as coming from this game), this
// game's own store page (the store's app-page prefix and this game's identifier), the maker's privacy and
// developer pages, the address that proves a connection, and the support mailbox. A value that is not what
// its key needs (a web address, a mailbox, an identifier) is left out with a warning naming the key, so a
// damaged setting opens nothing rather than something else.
class LinksLibrary {
public:
    static constexpr std::string_view Section = "links";

    [[nodiscard]] static LinksLibrary Read(const Engine::PlatformServicesConfig& config);
    // The game's own configuration (packaged file and the data folder's override).
    [[nodiscard]] static LinksLibrary Load();

    // The store page of a promoted game; empty when none is configured. A value that is no GameType member
    // throws std::out_of_range.
    [[nodiscard]] std::string StoreLink(GameType game) const;
    // This game's store page: the prefix and the identifier; empty when either is missing.
    [[nodiscard]] std::string OwnStoreLink() const;

    [[nodiscard]] const std::string& StorePagePrefix() const { return _storePagePrefix; }
    [[nodiscard]] const std::string& PackageIdentifier() const { return _packageIdentifier; }
    [[nodiscard]] const std::string& PrivacyPage() const { return _privacyPage; }
    [[nodiscard]] const std::string& DeveloperPage() const { return _developerPage; }
    [[nodiscard]] const std::string& ConnectivityProbe() const { return _connectivityProbe; }
    [[nodiscard]] const std::string& SupportMailbox() const { return _supportMailbox; }

    // What each kind of value may be.
    [[nodiscard]] static bool IsWebAddress(std::string_view text);
    [[nodiscard]] static bool IsMailbox(std::string_view text);
    [[nodiscard]] static bool IsPackageIdentifier(std::string_view text);

private:
    std::map<GameType, std::string> _storeLinks;
    std::string _storePagePrefix;
    std::string _packageIdentifier;
    std::string _privacyPage;
    std::string _developerPage;
    std::string _connectivityProbe;
    std::string _supportMailbox;
};

} // namespace UIManagement::GameWindows::NewGame
