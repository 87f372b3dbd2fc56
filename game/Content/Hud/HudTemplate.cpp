#include "game/Content/Hud/HudTemplate.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Content/Hud/CellRow.h"
#include "game/Content/Look/ButtonBuilder.h"
#include "game/Content/Look/IconBuilder.h"
#include "game/Content/Look/LabelBuilder.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/LookPalette.h"
#include "game/Content/Look/LookSprites.h"
#include "game/Content/Look/ProgressBarBuilder.h"
#include "game/Content/Look/UiRect.h"
#include "game/Factory/MenuFactory.h"
#include "game/GameLogic/ExitGame.h"
#include "game/GameLogic/Hud/Hud.h"
#include "game/GameLogic/Hud/ShakeItemsHud.h"
#include "game/GameLogic/Hud/Star.h"
#include "game/GameLogic/Hud/StarsProgressBar.h"
#include "game/Tools/Buttons/CustomButton.h"

#include <string>

namespace Content {

namespace {

using Engine::RectTransform;
namespace Metrics = Look::LookMetrics;

namespace Palette = Look::LookPalette;
namespace Sprites = Look::LookSprites;

constexpr float RowWidth = 1000.0F;
constexpr float TopHeight = 190.0F;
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
    hud.piggyBank = SideButton(top, Sprites::Piggy, Palette::AccentLip, 1.0F);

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

void BuildHud(Engine::GameObject& root) {
    auto& rect = root.AddComponent<RectTransform>();
    auto& canvas = root.AddComponent<Engine::Canvas>();
    canvas.renderMode = Engine::CanvasRenderMode::ScreenSpaceCamera;
    canvas.planeDistance = HudPlaneDistance;
    // Below the windows' root, whose windows cover the HUD.
    canvas.sortingOrder = -1;
    auto& scaler = root.AddComponent<Engine::CanvasScaler>();
    scaler.SetReferenceResolution({1080.0F, 1920.0F});
    scaler.SetMatchWidthOrHeight(0.0F);
    auto& hud = root.AddComponent<GameLogic::Hud>();
    hud.exitGame = root.AddComponent<GameLogic::ExitGame>();

    // The top of the screen keeps the time bar with its stars, the level's number and the pause button; the
    // band below the row keeps the booster buttons. Neither takes a touch where there is nothing to press, so
    // taps on the field reach the items.
    RectTransform& top = Look::UiRect::Create(rect, "Top");
    Look::UiRect::TopBand(top, Metrics::SmallGap, TopHeight, Metrics::ScreenMargin);
    BuildTop(top, hud);
    BottomBand(rect, "Boosters", 100.0F, 150.0F, RowWidth);

    // The anchors are laid out by the row itself, from the camera's view, when the HUD is made.
    RectTransform& row = Look::UiRect::Create(rect, "Holders");
    row.GetGameObject().AddComponent<CellRow>();
    for (std::size_t i = 0; i < GameLogic::Hud::HolderCount; ++i) {
        RectTransform& anchor = Look::UiRect::Create(row, "Holder" + std::to_string(i + 1));
        hud.holders[i] = anchor.GetGameObject();
    }
    BuildShakeHint(rect, hud);
}

} // namespace

void RegisterHudTemplate(Engine::ResourceStore& resources) {
    resources.RegisterTemplate(std::string(Factory::MenuFactory::HudPath), BuildHud);
}

} // namespace Content
