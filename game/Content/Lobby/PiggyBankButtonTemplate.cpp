#include "engine/ui/RectTransform.h"
#include "game/Content/Lobby/LobbyWidgets.h"
#include "game/Content/Look/ButtonBuilder.h"
#include "game/Content/Look/LookPalette.h"
#include "game/Content/Look/LookSprites.h"
#include "game/Content/Look/UiRect.h"
#include "game/Tools/Buttons/CustomButton.h"

namespace Content::Lobby {

Engine::Ref<Tools::Buttons::CustomButton> BuildPiggyBankButton(Engine::RectTransform& parent) {
    const Look::ButtonParts parts =
        Look::ButtonBuilder::Round(parent, Look::LookSprites::Piggy, Look::LookPalette::AccentLip);
    Look::UiRect::Fill(*parts.rect);
    return parts.rect->GetGameObject().AddComponent<Tools::Buttons::CustomButton>();
}

} // namespace Content::Lobby
