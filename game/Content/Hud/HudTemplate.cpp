#include "game/Content/Hud/HudTemplate.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Content/Hud/CellRow.h"
#include "game/Content/Hud/HudLayout.h"
#include "game/Content/Lobby/LobbyWidgets.h"
#include "game/Content/Look/ButtonBuilder.h"
#include "game/Content/Look/IconBuilder.h"
#include "game/Content/Look/LabelBuilder.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/LookPalette.h"
#include "game/Content/Look/LookSprites.h"
#include "game/Content/Look/ProgressBarBuilder.h"
#include "game/Content/Look/ScreenBuilder.h"
#include "game/Content/Look/UiRect.h"
#include "game/Factory/MenuFactory.h"
#include "game/GameLogic/ExitGame.h"
#include "game/GameLogic/Hud/AddExtraCell.h"
#include "game/GameLogic/Hud/BoosterHud.h"
#include "game/GameLogic/Hud/Hud.h"
#include "game/GameLogic/Hud/ShakeItemsHud.h"
#include "game/GameLogic/Hud/Star.h"
#include "game/GameLogic/Hud/StarsProgressBar.h"
#include "game/Localization/UILocalization.h"
#include "game/Tools/Buttons/CustomButton.h"

#include <string>

namespace Content {

namespace {

using Engine::RectTransform;
namespace Metrics = Look::LookMetrics;

namespace Palette = Look::LookPalette;
namespace Sprites = Look::LookSprites;

constexpr float RowWidth = 1000.0F;
constexpr float TopHeight = HudLayout::TopHeight;
constexpr float ExtraCellPillHeight = 56.0F;
constexpr float ExtraCellPillWidth = 200.0F;
constexpr float StarSize = 92.0F;
constexpr float TimeBarHeight = 60.0F;
// The key that stands in for a shake of the device on a desktop.
constexpr const char* ShakeKeyName = "S";

// A band across the bottom of the screen, its centre at `centre` above the bottom edge.
RectTransform& BottomBand(RectTransform& parent, std::string name, float centre, float height, float width) {
    RectTransform& band = Look::UiRect::Create(parent, std::move(name));
    band.SetAnchorMin({0.5F, 0.0F});
    band.SetAnchorMax({0.5F, 0.0F});
    band.SetPivot({0.5F, 0.5F});
    band.SetAnchoredPosition({0.0F, centre});
    band.SetSizeDelta({width, height});
    return band;
}

// A round button of the top band on one side of it, wired as the game's button.
Engine::Ref<Tools::Buttons::CustomButton> SideButton(Engine::RectTransform& top, std::string_view sprite,
                                                     Engine::Color lip, float side) {
    const Look::ButtonParts parts = Look::ButtonBuilder::Round(top, sprite, lip);
    Look::UiRect::Pin(*parts.rect, {side, 0.5F}, {0.0F, 0.0F},
                      {Metrics::CloseButtonSize, Metrics::CloseButtonSize});
    parts.rect->SetPivot({side, 0.5F});
    return parts.rect->GetGameObject().AddComponent<Tools::Buttons::CustomButton>();
}

// The piggy bank's button, with the bank's content on it, on the right of the top band.
Engine::Ref<Tools::Buttons::CustomButton> PiggyBankButton(Engine::RectTransform& top) {
    Engine::RectTransform& slot = Look::UiRect::Create(top, "PiggyBankSlot");
    Look::UiRect::Pin(slot, {1.0F, 0.5F}, {0.0F, 0.0F}, {Metrics::CloseButtonSize, Metrics::CloseButtonSize});
    return Lobby::BuildPiggyBankButton(slot);
}

// A star of the time bar at its share of the bar: a pale slot that stays, and the gold star over it that pops
// in when the time left earns it and shrinks away when it no longer does.
Engine::Ref<GameLogic::Star> MakeStar(Engine::RectTransform& bar, float share) {
    Engine::RectTransform& slot = Look::UiRect::Create(bar, "Star");
    Look::UiRect::Pin(slot, {share, 0.5F}, {0.0F, 0.0F}, {StarSize, StarSize});
    auto& pale = slot.GetGameObject().AddComponent<Engine::Image>();
    pale.sprite = std::string(Sprites::Star);
    pale.preserveAspect = true;
    pale.color = Palette::DisabledSprite;
    pale.raycastTarget = false;

    const Look::IconParts gold = Look::IconBuilder::Create(slot, Sprites::Star);
    Look::UiRect::Fill(*gold.rect);
    auto& animator = gold.rect->GetGameObject().AddComponent<Engine::Animator>();
    const Engine::Vector3 one{1.0F};
    animator.AddState("Idle", "Stars-idle").AddLocalScale("", {{0.0F, one}});
    animator.AddState(std::string(GameLogic::Star::AppearState), "Stars-appear")
        .AddLocalScale("", {{0.0F, Engine::Vector3{0.0F}}, {0.18F, Engine::Vector3{1.3F}}, {0.3F, one}});
    animator.AddState(std::string(GameLogic::Star::HideState), "Stars-Hide")
        .AddLocalScale("", {{0.0F, one}, {0.1F, Engine::Vector3{1.15F}}, {0.3F, Engine::Vector3{0.0F}}});
    auto& star = slot.GetGameObject().AddComponent<GameLogic::Star>();
    star.animator = animator;
    return star;
}

// The time bar: it empties from the right as the level's time runs out, with the three stars at the shares of
// time that earn them.
void BuildTimeBar(Engine::RectTransform& column, GameLogic::Hud& hud) {
    const Look::ProgressBarParts bar = Look::ProgressBarBuilder::Create(column, 1.0F);
    bar.rect->SetAnchorMin({0.0F, 0.0F});
    bar.rect->SetAnchorMax({1.0F, 0.0F});
    bar.rect->SetPivot({0.5F, 0.0F});
    bar.rect->SetAnchoredPosition({0.0F, 0.5F * (StarSize - TimeBarHeight)});
    bar.rect->SetSizeDelta({-StarSize, TimeBarHeight});
    bar.fill->color = Palette::SliderBottom;
    bar.fill->gradientTop = Palette::SliderTop;
    auto& slider = bar.rect->GetGameObject().AddComponent<Engine::Slider>();
    slider.fill = bar.fill.Get();
    slider.SetValue(1.0F, false);
    hud.timerImage = bar.fill;
    hud.slider = slider;

    Engine::RectTransform& handle = Look::UiRect::Create(*bar.rect, "Handle");
    Look::UiRect::Pin(handle, {1.0F, 0.5F}, {0.0F, 0.0F}, {TimeBarHeight, TimeBarHeight});
    hud.sliderHandle = handle;

    auto& stars = bar.rect->GetGameObject().AddComponent<GameLogic::StarsProgressBar>();
    stars.slider = slider;
    stars.star1 = MakeStar(*bar.rect, GameLogic::StarsProgressBar::OneStarValue);
    stars.star2 = MakeStar(*bar.rect, GameLogic::StarsProgressBar::TwoStarValue);
    stars.star3 = MakeStar(*bar.rect, GameLogic::StarsProgressBar::ThreeStarValue);
    stars.stars = {stars.star1, stars.star2, stars.star3};
}

// The idle hint, hidden until the player has been idle a while: a card above the row that names the key
// standing in for a shake, with the items' pictogram shaken beside it.
void BuildShakeHint(Engine::RectTransform& root, GameLogic::Hud& hud) {
    Engine::RectTransform& hint = Look::UiRect::Create(root, "ShakeIt");
    hint.SetAnchorMin({0.5F, 0.0F});
    hint.SetAnchorMax({0.5F, 0.0F});
    hint.SetPivot({0.5F, 0.5F});
    hint.SetAnchoredPosition({0.0F, 520.0F});
    hint.SetSizeDelta({420.0F, 150.0F});
    auto& card = hint.GetGameObject().AddComponent<Engine::Image>();
    card.color = Palette::Card;
    card.cornerRadius = Metrics::CardRadius;
    card.shadowColor = Palette::CardShadow;
    card.shadowSoftness = Metrics::CardShadowSoftness;
    card.shadowOffset = {0.0F, -Metrics::CardShadowDrop};
    card.raycastTarget = false;

    Engine::RectTransform& key = Look::UiRect::Create(hint, "Key");
    Look::UiRect::Pin(key, {0.0F, 0.5F}, {Metrics::CardPadding, 0.0F}, {100.0F, 100.0F});
    auto& cap = key.GetGameObject().AddComponent<Engine::Image>();
    cap.color = Palette::SecondaryBottom;
    cap.gradientTop = Palette::SecondaryTop;
    cap.cornerRadius = 22.0F;
    cap.outlineWidth = Metrics::BadgeOutlineWidth;
    cap.outlineColor = Palette::SecondaryLip;
    cap.raycastTarget = false;
    Look::LabelBuilder::Create(key, ShakeKeyName, Look::TextRole::Title);

    Engine::RectTransform& arrows = Look::UiRect::Create(hint, "Shake");
    Look::UiRect::Pin(arrows, {1.0F, 0.5F}, {-Metrics::CardPadding, 0.0F}, {220.0F, 110.0F});
    const Engine::Ref<Engine::Text> wave =
        Look::LabelBuilder::Create(arrows, "\u2190 \u2192", Look::TextRole::Title);
    wave->color = Palette::Ink;
    auto& wobble = arrows.GetGameObject().AddComponent<Engine::Animator>();
    wobble.AddState("Shake", "ShakeIt-wobble")
        .SetLooping(true)
        .AddLocalEulerAngles("", {{0.0F, Engine::Vector3{0.0F}},
                                  {0.12F, Engine::Vector3{0.0F, 0.0F, 12.0F}},
                                  {0.36F, Engine::Vector3{0.0F, 0.0F, -12.0F}},
                                  {0.48F, Engine::Vector3{0.0F}}});

    auto& shake = root.GetGameObject().AddComponent<GameLogic::ShakeItemsHud>();
    shake.shakeItGO = hint.GetGameObject();
    hint.GetGameObject().SetActive(false);
    hud.shakeItemsHud = shake;
}

// The top of the screen: the pause button on the left, the piggy bank on the right, and between them the
// level's number over the time bar.
void BuildTop(Engine::RectTransform& top, GameLogic::Hud& hud) {
    hud.pauseBtn = SideButton(top, Sprites::Pause, Palette::SecondaryLip, 0.0F);
    hud.pauseBtn->GetGameObject().SetName("pauseBtn");
    hud.piggyBank = PiggyBankButton(top);

    Engine::RectTransform& column = Look::UiRect::Create(top, "TimeAndLevel");
    const float side = Metrics::CloseButtonSize + Metrics::Gap;
    Look::UiRect::Fill(column, side, 0.0F, side, 0.0F);
    Engine::RectTransform& levelRect = Look::UiRect::Create(column, "Level");
    levelRect.SetAnchorMin({0.0F, 1.0F});
    levelRect.SetAnchorMax({1.0F, 1.0F});
    levelRect.SetPivot({0.5F, 1.0F});
    levelRect.SetAnchoredPosition({0.0F, 0.0F});
    levelRect.SetSizeDelta({0.0F, TopHeight - StarSize});
    hud.levelText = Look::LabelBuilder::Create(levelRect, "", Look::TextRole::Heading);
    BuildTimeBar(column, hud);
}

// A booster's button: its picture on a blue face, its count on a badge at the top-right corner and its name
// under it. The object with the button carries the name the booster is known by.
Engine::Ref<GameLogic::BoosterHud> MakeBooster(Engine::RectTransform& band, const char* name,
                                               std::string_view sprite, const char* nameKey, float x) {
    Engine::RectTransform& slot = Look::UiRect::Create(band, std::string(name) + "Slot");
    Look::UiRect::Pin(slot, {0.5F, 0.5F}, {x, 0.0F},
                      {HudLayout::BoosterSpacing - Metrics::SmallGap, HudLayout::BoosterBandHeight});

    const Look::ButtonParts parts = Look::ButtonBuilder::Secondary(slot, "", sprite);
    parts.rect->GetGameObject().SetName(name);
    const float size = HudLayout::BoosterButtonSize;
    Look::UiRect::Pin(*parts.rect, {0.5F, 1.0F}, {0.0F, 0.0F}, {size, size});
    Look::UiRect::Pin(static_cast<Engine::RectTransform&>(parts.icon->GetTransform()), {0.5F, 0.5F},
                      {0.0F, 0.0F}, {Metrics::IconSize, Metrics::IconSize});
    auto& button = parts.rect->GetGameObject().AddComponent<Tools::Buttons::CustomButton>();

    Engine::RectTransform& badge = Look::UiRect::Create(*parts.rect, "Count");
    badge.SetAnchorMin({1.0F, 1.0F});
    badge.SetAnchorMax({1.0F, 1.0F});
    badge.SetPivot({0.5F, 0.5F});
    badge.SetAnchoredPosition({-0.12F * size, -0.12F * size});
    badge.SetSizeDelta({Metrics::BadgeHeight + 8.0F, Metrics::BadgeHeight + 8.0F});
    auto& pill = badge.GetGameObject().AddComponent<Engine::Image>();
    pill.color = Palette::Badge;
    pill.cornerRadius = 0.5F * (Metrics::BadgeHeight + 8.0F);
    pill.outlineWidth = Metrics::BadgeOutlineWidth;
    pill.outlineColor = Palette::BadgeOutline;
    pill.raycastTarget = false;
    const Engine::Ref<Engine::Text> number = Look::LabelBuilder::Create(badge, "", Look::TextRole::Badge);
    number->bestFit = false;

    Engine::RectTransform& caption = Look::UiRect::Create(slot, "Name");
    caption.SetAnchorMin({0.0F, 0.0F});
    caption.SetAnchorMax({1.0F, 0.0F});
    caption.SetPivot({0.5F, 0.0F});
    caption.SetAnchoredPosition({0.0F, 0.0F});
    caption.SetSizeDelta({0.0F, HudLayout::BoosterCaptionHeight});
    const Engine::Ref<Engine::Text> title = Look::LabelBuilder::Create(caption, "", Look::TextRole::Caption);
    title->GetGameObject().AddComponent<Localization::UILocalization>().Key = nameKey;

    auto& booster = slot.GetGameObject().AddComponent<GameLogic::BoosterHud>();
    booster.button = button;
    booster.buttonText = number;
    booster.image = parts.icon;
    booster.lockImage = std::string(Sprites::Lock);
    booster.unlockImage = std::string(sprite);
    booster.count = badge.GetGameObject();
    return booster;
}

// The band below the row: undo, auto-collect and shuffle, side by side left of the middle.
void BuildBoosters(Engine::RectTransform& root, GameLogic::Hud& hud) {
    RectTransform& band =
        BottomBand(root, "Boosters", HudLayout::BoosterBandCentre, HudLayout::BoosterBandHeight, RowWidth);
    band.SetAnchoredPosition({HudLayout::BoosterBandShift, HudLayout::BoosterBandCentre});
    const float step = HudLayout::BoosterSpacing;
    hud.undoBooster = MakeBooster(band, "undoBooster", Sprites::BoosterUndo, "boosterUndo", -step);
    hud.autoCollectBooster =
        MakeBooster(band, "autoCollectBooster", Sprites::BoosterAutoCollect, "boosterHint", 0.0F);
    hud.shuffleBooster = MakeBooster(band, "shuffleBooster", Sprites::BoosterShuffle, "boosterShuffle", step);
}

// The extra cell's control, hung from the eighth cell's anchor: a pill under the cell that shows, while the
// cell is closed, the advert's picture and a beating "+1" over a button that covers cell and pill; while it
// is open, a clock and the minutes and seconds left.
Engine::RectTransform& BuildExtraCell(Engine::RectTransform& anchor, GameLogic::Hud& hud) {
    // Laid over the cell by the row.
    Engine::RectTransform& control = Look::UiRect::Create(anchor, "ExtraCell");
    auto& extraCell = control.GetGameObject().AddComponent<GameLogic::AddExtraCell>();

    Engine::RectTransform& pill = Look::UiRect::Create(control, "Pill");
    // Under the cell, flush with its right side: the last cell stands near the screen's edge.
    pill.SetAnchorMin({1.0F, 0.0F});
    pill.SetAnchorMax({1.0F, 0.0F});
    pill.SetPivot({1.0F, 1.0F});
    pill.SetAnchoredPosition({0.0F, -Metrics::SmallGap});
    pill.SetSizeDelta({ExtraCellPillWidth, ExtraCellPillHeight});
    auto& face = pill.GetGameObject().AddComponent<Engine::Image>();
    face.color = Palette::Card;
    face.cornerRadius = 0.5F * ExtraCellPillHeight;
    face.shadowColor = Palette::CardShadow;
    face.shadowSoftness = Metrics::ButtonShadowSoftness;
    face.shadowOffset = {0.0F, -Metrics::ButtonShadowDrop};
    face.raycastTarget = false;

    const float icon = ExtraCellPillHeight - Metrics::SmallGap;
    const Look::IconParts state = Look::IconBuilder::Create(pill, Sprites::Advert);
    Look::UiRect::Pin(*state.rect, {0.0F, 0.5F}, {0.5F * icon + 8.0F, 0.0F}, {icon, icon});

    Engine::RectTransform& invite = Look::UiRect::Create(pill, "Invite");
    Look::UiRect::Fill(invite, icon + 12.0F, 0.0F, 8.0F, 0.0F);
    const Engine::Ref<Engine::Text> plusOne =
        Look::LabelBuilder::Create(invite, "+1", Look::TextRole::Heading);
    plusOne->color = Palette::PrimaryLip;
    auto& beat = invite.GetGameObject().AddComponent<Engine::Animator>();
    const Engine::Vector3 one{1.0F};
    beat.AddState("Beat", "AddCell-beat")
        .SetLooping(true)
        .AddLocalScale("", {{0.0F, one}, {0.25F, Engine::Vector3{1.25F}}, {0.5F, one}, {1.2F, one}});

    Engine::RectTransform& timer = Look::UiRect::Create(pill, "Timer");
    Look::UiRect::Fill(timer, icon + 14.0F, 0.0F, 12.0F, 0.0F);
    const Engine::Ref<Engine::Text> countdown =
        Look::LabelBuilder::Create(timer, "10:00", Look::TextRole::Caption);
    countdown->bold = true;

    // Last, so that it takes the taps on the cell and on its pill; the cell and the pill are its look.
    Engine::RectTransform& button = Look::UiRect::Create(control, "addCellBtn");
    Look::UiRect::Fill(button, 0.0F, -(ExtraCellPillHeight + Metrics::SmallGap), 0.0F, 0.0F);
    button.GetGameObject().AddComponent<Engine::Image>().color = Engine::Color::Clear();
    button.GetGameObject().AddComponent<Engine::Button>();
    button.GetGameObject().AddComponent<Engine::CanvasGroup>();

    extraCell.addCellBtn = button.GetGameObject().AddComponent<Tools::Buttons::CustomButton>();
    extraCell.openedCells = std::string(Sprites::Clock);
    extraCell.closeCell = std::string(Sprites::Advert);
    extraCell.currentCellsImage = state.image;
    extraCell.animationGO = invite.GetGameObject();
    extraCell.timerGO = timer.GetGameObject();
    extraCell.timerText = countdown;
    hud.addExtraCell = extraCell;
    return control;
}

void BuildHud(Engine::GameObject& root) {
    auto& rect = root.AddComponent<RectTransform>();
    auto& canvas = root.AddComponent<Engine::Canvas>();
    canvas.renderMode = Engine::CanvasRenderMode::ScreenSpaceCamera;
    canvas.planeDistance = HudPlaneDistance;
    // Below the windows' root, whose windows cover the HUD.
    canvas.sortingOrder = -1;
    Look::ScreenBuilder::AddScaler(root);
    auto& hud = root.AddComponent<GameLogic::Hud>();
    hud.exitGame = root.AddComponent<GameLogic::ExitGame>();

    // The top of the screen keeps the time bar with its stars, the level's number and the pause button; the
    // band below the row keeps the booster buttons. Neither takes a touch where there is nothing to press, so
    // taps on the field reach the items.
    RectTransform& top = Look::UiRect::Create(rect, "Top");
    Look::UiRect::TopBand(top, HudLayout::TopInset, TopHeight, Metrics::ScreenMargin);
    BuildTop(top, hud);
    BuildBoosters(rect, hud);

    // The anchors are laid out by the row itself, from the camera's view, when the HUD is made.
    RectTransform& row = Look::UiRect::Create(rect, "Holders");
    auto& cellRow = row.GetGameObject().AddComponent<CellRow>();
    cellRow.centre = HudLayout::RowCentre;
    for (std::size_t i = 0; i < GameLogic::Hud::HolderCount; ++i) {
        RectTransform& anchor = Look::UiRect::Create(row, "Holder" + std::to_string(i + 1));
        hud.holders[i] = anchor.GetGameObject();
    }
    cellRow.lastCellPlace =
        BuildExtraCell(static_cast<RectTransform&>(hud.holders.back()->GetTransform()), hud);
    BuildShakeHint(rect, hud);
}

} // namespace

void RegisterHudTemplate(Engine::ResourceStore& resources) {
    resources.RegisterTemplate(std::string(Factory::MenuFactory::HudPath), BuildHud);
}

} // namespace Content
