#include "engine/ui/RectTransform.h"
#include "game/Content/Lobby/LobbyWidgets.h"
#include "game/Content/Look/ButtonBuilder.h"
#include "game/Content/Look/LookPalette.h"
#include "game/Content/Look/LookSprites.h"
#include "game/Content/Look/UiRect.h"

namespace Content::Lobby {

void BuildLobbyDailyReward(Engine::RectTransform& parent) {
    const Look::ButtonParts parts =
        Look::ButtonBuilder::Round(parent, Look::LookSprites::Gift, Look::LookPalette::AccentLip);
    Look::UiRect::Fill(*parts.rect);
}

} // namespace Content::Lobby
