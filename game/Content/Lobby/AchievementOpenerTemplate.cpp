/*
 * Builds the lobby's trophy button that opens the achievements, with a "!" mark on its corner. The
 * round button fills the parent, CustomButton is given its button and canvas group, and
 * AchievementOpenerButton is given that CustomButton and the mark.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Content/Lobby/LobbyWidgets.h"
#include "game/Content/Look/ButtonBuilder.h"
#include "game/Content/Look/LabelBuilder.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/LookPalette.h"
#include "game/Content/Look/LookSprites.h"
#include "game/Content/Look/UiRect.h"
#include "game/Tools/Buttons/CustomButton.h"
#include "game/UILogic/Achievements/AchievementOpenerButton.h"

namespace Content::Lobby {

namespace {

namespace Metrics = Look::LookMetrics;
// The mark's offset and corner radius derive from this, so it keeps its proportions when the close
// button's size changes.
constexpr float MarkSize = 0.42F * Metrics::CloseButtonSize;

// The red "!" on the button's top-right corner, as a sticker would sit.
Engine::RectTransform& BuildMark(Engine::RectTransform& button) {
    Engine::RectTransform& mark = Look::UiRect::Create(button, "mark");
    Look::UiRect::Pin(mark, {1.0F, 1.0F}, {0.12F * MarkSize, 0.12F * MarkSize}, {MarkSize, MarkSize});
    // A centred pivot lets the mark straddle the corner instead of lying to one side of it.
    mark.SetPivot({0.5F, 0.5F});
    auto& pill = mark.GetGameObject().AddComponent<Engine::Image>();
    pill.color = Look::LookPalette::Badge;
    // Half the side as radius turns the square into a circle.
    pill.cornerRadius = 0.5F * MarkSize;
    pill.outlineWidth = Metrics::BadgeOutlineWidth;
    pill.outlineColor = Look::LookPalette::BadgeOutline;
    // Keeps the mark's disc from taking taps meant for the button under it.
    pill.raycastTarget = false;
    Look::LabelBuilder::Create(mark, "!", Look::TextRole::Badge);
    return mark;
}

} // namespace

void BuildAchievementOpener(Engine::RectTransform& parent) {
    const Look::ButtonParts parts =
        Look::ButtonBuilder::Round(parent, Look::LookSprites::Trophy, Look::LookPalette::AccentLip);
    Look::UiRect::Fill(*parts.rect);
    Engine::GameObject& object = parts.rect->GetGameObject();
    object.SetName("achievementsBtn");
    auto& button = object.AddComponent<Tools::Buttons::CustomButton>();
    button.button = parts.button.Get();
    button.canvasGroup = parts.canvasGroup.Get();
    auto& opener = object.AddComponent<UILogic::AchievementOpenerButton>();
    opener.button = button;
    opener.mark = BuildMark(*parts.rect);
}

} // namespace Content::Lobby
