/*
 * Finds a promoted game's store page through a LinksLibrary loaded anew on each call, keeping
 * nothing between calls.
 */
#include "game/UIManagement/GameWindows/NewGame/NewGameEntityData.h"

#include "game/UIManagement/GameWindows/NewGame/LinksLibrary.h"

namespace UIManagement::GameWindows::NewGame {

std::string NewGameEntityData::GetLink() const {
    return LinksLibrary::Load().StoreLink(gameName);
}

} // namespace UIManagement::GameWindows::NewGame
