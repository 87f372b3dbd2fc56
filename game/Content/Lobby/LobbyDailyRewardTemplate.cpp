/*
 * Builds the lobby's daily gift widget inside a slot that sets its size. A round gift button fills
 * the slot, and a countdown pill and a "!" mark are laid over it as later children. The pieces are
 * handed to one LobbyDailyReward component through its fields. The pill and the mark both start
 * inactive, so a new widget shows the button alone.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Content/Lobby/LobbyWidgets.h"
#include "game/Content/Look/ButtonBuilder.h"
#include "game/Content/Look/LabelBuilder.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/LookPalette.h"
#include "game/Content/Look/LookSprites.h"
#include "game/Content/Look/UiRect.h"
#include "game/Content/Windows/LevelWindowLook.h"
#include "game/GameLogic/Lobby/LobbyDailyReward.h"
#include "game/Services/TimerService/Timer.h"

namespace Content::Lobby {

namespace {

using Engine::RectTransform;
using Look::UiRect;
namespace Metrics = Look::LookMetrics;
namespace Palette = Look::LookPalette;

constexpr float PillHeight = 64.0F;
constexpr float MarkSize = 64.0F;

// A dark pill across the button's foot with the time until the next gift.
Engine::Ref<Engine::Text> Countdown(RectTransform& widget, GameLogic::Lobby::LobbyDailyReward& reward) {
    RectTransform& pill = UiRect::Create(widget, "container");
    // The anchors reach a fifth of the widget's width past each side, and the zero width delta
    // adds nothing: a 150-unit slot gives a 210-unit pill. The middle pivot on the bottom edge
    // leaves half its height hanging below.
    pill.SetAnchorMin({-0.2F, 0.0F});
    pill.SetAnchorMax({1.2F, 0.0F});
    pill.SetPivot({0.5F, 0.5F});
    pill.SetAnchoredPosition({0.0F, 0.0F});
    pill.SetSizeDelta({0.0F, PillHeight});
    auto& image = pill.GetGameObject().AddComponent<Engine::Image>();
    image.color = Engine::Color::FromHex(0x3B2A4A, 0.85F);
    image.cornerRadius = 0.5F * PillHeight;
    image.outlineWidth = Metrics::BadgeOutlineWidth;
    image.outlineColor = Palette::BadgeOutline;
    // Lets touches on the overlap reach the button underneath.
    image.raycastTarget = false;
    const Engine::Ref<Engine::Text> text =
        Look::LabelBuilder::Create(pill, "00:00:00", Look::TextRole::Badge);
    text->GetGameObject().SetName("timerText");
    // Set here because only the text is returned; hiding the container hides its text too.
    reward.container = pill.GetGameObject();
    pill.GetGameObject().SetActive(false);
    return text;
}

// A red disc with "!" on the button's corner: a gift is ready.
Engine::Ref<Engine::GameObject> Mark(RectTransform& widget) {
    RectTransform& mark = UiRect::Create(widget, "markGO");
    // In a 150-unit slot the centre lands at 132, so the disc's 32-unit radius overhangs the
    // corner by 14.
    UiRect::Pin(mark, {0.88F, 0.88F}, {0.0F, 0.0F}, {MarkSize, MarkSize});
    auto& image = mark.GetGameObject().AddComponent<Engine::Image>();
    image.color = Palette::Badge;
    image.cornerRadius = 0.5F * MarkSize;
    image.outlineWidth = Metrics::BadgeOutlineWidth;
    image.outlineColor = Palette::BadgeOutline;
    image.raycastTarget = false;
    Look::LabelBuilder::Create(mark, "!", Look::TextRole::Heading)->color = Palette::OnColor;
    mark.GetGameObject().SetActive(false);
    return mark.GetGameObject();
}

} // namespace

void BuildLobbyDailyReward(Engine::RectTransform& parent) {
    RectTransform& widget = UiRect::Create(parent, "LobbyDailyReward");
    UiRect::Fill(widget);
    auto& reward = widget.GetGameObject().AddComponent<GameLogic::Lobby::LobbyDailyReward>();
    const Look::ButtonParts parts =
        Look::ButtonBuilder::Round(widget, Look::LookSprites::Gift, Palette::AccentLip);
    parts.rect->GetGameObject().SetName("rewardButton");
    UiRect::Fill(*parts.rect);
    reward.rewardButton = Windows::LevelWindowLook::GameButton(parts);
    // Must follow the button, since later siblings draw on top.
    reward.timerText = Countdown(widget, reward);
    reward.markGO = Mark(widget);
}

} // namespace Content::Lobby
