#include "game/Content/Lobby/LevelMapTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/Content/Lobby/CoinCounterTemplate.h"
#include "game/Content/Look/ButtonBuilder.h"
#include "game/Content/Look/IconBuilder.h"
#include "game/Content/Look/LabelBuilder.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/LookPalette.h"
#include "game/Content/Look/LookSprites.h"
#include "game/Content/Look/ScreenBuilder.h"
#include "game/Content/Look/ScrollListBuilder.h"
#include "game/Content/Look/UiRect.h"
#include "game/Factory/MenuFactory.h"
#include "game/GameLogic/ExitGame.h"
#include "game/Tools/Buttons/CustomButton.h"
#include "game/UILogic/ChangeLevelBg.h"
#include "game/UILogic/LevelButton.h"
#include "game/UILogic/LevelMap.h"
#include "game/UILogic/LevelMapStars.h"

#include <cmath>
#include <numbers>
#include <string>

namespace Content::Lobby {

namespace {

using Engine::Color;
using Engine::RectTransform;
using Engine::Vector2;
using Look::UiRect;
namespace Metrics = Look::LookMetrics;
namespace Palette = Look::LookPalette;
namespace Sprites = Look::LookSprites;

// The top bar.
constexpr float BarHeight = 150.0F;
constexpr float CoinsWidth = 330.0F;
constexpr float CoinsHeight = 96.0F;

// The path: level buttons climb the list a step apart, swinging from side to side.
constexpr float ButtonSize = 176.0F;
constexpr float Step = 230.0F;
constexpr float Swing = 290.0F;
constexpr float SwingPerLevel = std::numbers::pi_v<float> / 4.0F; // a full swing over eight levels
constexpr float PathEnds = 200.0F;                                // room below level 1 and above the last
constexpr float DotSize = 30.0F;
constexpr int DotsPerStep = 3;
constexpr float MapStarSize = 60.0F;

// The landscape's colours: a warm sky over soft hills.
constexpr Color SkyTop = Color::FromHex(0xFFE3A3);
constexpr Color SkyBottom = Color::FromHex(0xFFB88A);
constexpr Color Sun = Color::FromHex(0xFFF1B8);
constexpr Color Cloud = Color::FromHex(0xFFFFFF, 0.85F);
constexpr Color FarHillTop = Color::FromHex(0xD5E6A0);
constexpr Color FarHill = Color::FromHex(0xB9D98A);
constexpr Color MidHillTop = Color::FromHex(0xB5DB86);
constexpr Color MidHill = Color::FromHex(0x93C66A);
constexpr Color NearHillTop = Color::FromHex(0x9ACD6E);
constexpr Color NearHill = Color::FromHex(0x6FAF4E);
constexpr Color PathDot = Color::FromHex(0xFFFFFF, 0.9F);
constexpr Color EmptyStar = Color::FromHex(0x5A4A66, 0.55F);
constexpr Color PathDotOutline = Color::FromHex(0x7A5A3A, 0.35F);

Engine::Image& Shape(RectTransform& rect, Color bottom, Color top, float radius) {
    auto& image = rect.GetGameObject().AddComponent<Engine::Image>();
    image.color = bottom;
    image.gradientTop = top;
    image.cornerRadius = radius;
    image.raycastTarget = false;
    return image;
}

// A round shape of the given size with its centre at a fraction of the parent and an offset from there.
Engine::Image& Disc(RectTransform& parent, std::string name, Vector2 anchor, Vector2 offset, Vector2 size,
                    Color bottom, Color top) {
    RectTransform& rect = UiRect::Create(parent, std::move(name));
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetPivot({0.5F, 0.5F});
    rect.SetAnchoredPosition(offset);
    rect.SetSizeDelta(size);
    return Shape(rect, bottom, top, 0.5F * std::min(size.x, size.y));
}

// A cloud: three overlapping puffs.
void CloudAt(RectTransform& sky, Vector2 anchor, float width) {
    RectTransform& cloud = UiRect::Create(sky, "Cloud");
    cloud.SetAnchorMin(anchor);
    cloud.SetAnchorMax(anchor);
    cloud.SetSizeDelta({width, 0.45F * width});
    Disc(cloud, "Puff", {0.5F, 0.35F}, {0.0F, 0.0F}, {width, 0.34F * width}, Cloud, Cloud);
    Disc(cloud, "Puff", {0.35F, 0.55F}, {0.0F, 0.0F}, {0.42F * width, 0.42F * width}, Cloud, Cloud);
    Disc(cloud, "Puff", {0.62F, 0.6F}, {0.0F, 0.0F}, {0.5F * width, 0.5F * width}, Cloud, Cloud);
}

// The picture behind the map: a warm sky with the sun and clouds over three rows of rolling hills. It fills
// the screen whatever its shape, the hills hanging from the bottom edge.
void BuildLandscape(RectTransform& canvas) {
    RectTransform& landscape = UiRect::Create(canvas, "Background");
    UiRect::Fill(landscape);
    Shape(landscape, SkyBottom, SkyTop, 0.0F);
    Engine::Image& sun = Disc(landscape, "Sun", {0.78F, 0.86F}, {0.0F, 0.0F}, {240.0F, 240.0F}, Sun, Sun);
    sun.shadowColor = Color::FromHex(0xFFF6D0, 0.8F);
    sun.shadowSoftness = 90.0F;
    CloudAt(landscape, {0.22F, 0.8F}, 300.0F);
    CloudAt(landscape, {0.62F, 0.68F}, 220.0F);
    CloudAt(landscape, {0.3F, 0.55F}, 180.0F);

    struct Hill {
        float x;
        float reach; // share of the screen's height its crest reaches
        float width;
        Color bottom;
        Color crest;
    };
    constexpr Hill Hills[] = {
        {0.15F, 0.50F, 1500.0F, FarHill, FarHillTop},   {0.95F, 0.44F, 1400.0F, FarHill, FarHillTop},
        {0.75F, 0.34F, 1500.0F, MidHill, MidHillTop},   {0.05F, 0.28F, 1300.0F, MidHill, MidHillTop},
        {0.40F, 0.17F, 1800.0F, NearHill, NearHillTop},
    };
    for (const Hill& hill : Hills) {
        RectTransform& rect = UiRect::Create(landscape, "Hill");
        // Anchored at the bottom, reaching up to its share of the height: a tall screen shows more sky.
        rect.SetAnchorMin({hill.x, 0.0F});
        rect.SetAnchorMax({hill.x, hill.reach});
        rect.SetPivot({0.5F, 1.0F});
        rect.SetOffsetMin({-0.5F * hill.width, -hill.width});
        rect.SetOffsetMax({0.5F * hill.width, 0.0F});
        Shape(rect, hill.bottom, hill.crest, 0.5F * hill.width);
    }
}

Engine::Ref<Tools::Buttons::CustomButton> BarButton(RectTransform& bar, std::string name,
                                                    std::string_view sprite, Color lip, float side) {
    const Look::ButtonParts parts = Look::ButtonBuilder::Round(bar, sprite, lip);
    parts.rect->GetGameObject().SetName(std::move(name));
    UiRect::Pin(*parts.rect, {side, 0.5F}, {0.0F, 0.0F},
                {Metrics::CloseButtonSize, Metrics::CloseButtonSize});
    return parts.rect->GetGameObject().AddComponent<Tools::Buttons::CustomButton>();
}

// The top bar: home on the left, achievements on the right, and the coins in the middle with the shop's plus.
void BuildBar(RectTransform& canvas, UILogic::LevelMap& map) {
    RectTransform& bar = UiRect::Create(canvas, "TopBar");
    UiRect::TopBand(bar, Metrics::ScreenMargin, BarHeight, Metrics::ScreenMargin);
    map.lobbyBtn = BarButton(bar, "lobbyBtn", Sprites::Home, Palette::SecondaryLip, 0.0F);
    map.achievementsBtn = BarButton(bar, "achievementsBtn", Sprites::Trophy, Palette::AccentLip, 1.0F);

    RectTransform& coins = UiRect::Create(bar, "Coins");
    UiRect::Pin(coins, {0.5F, 0.5F}, {0.0F, 0.0F}, {CoinsWidth, CoinsHeight});
    Engine::Image& pill = Shape(coins, Palette::Card, Palette::Card, 0.5F * CoinsHeight);
    pill.shadowColor = Palette::CardShadow;
    pill.shadowSoftness = Metrics::ButtonShadowSoftness;
    pill.shadowOffset = {0.0F, -Metrics::ButtonShadowDrop};
    const Look::IconParts coin = Look::IconBuilder::Create(coins, Sprites::Coin);
    UiRect::Pin(*coin.rect, {0.0F, 0.5F}, {-16.0F, 0.0F}, {112.0F, 112.0F});
    RectTransform& count = UiRect::Create(coins, "coinsCountText");
    UiRect::Fill(count, 96.0F, 0.0F, 96.0F, 0.0F);
    map.coinsCountText = Look::LabelBuilder::Create(count, "0", Look::TextRole::Heading);
    map.coinCounter = AttachCoinCounter(coins, map.coinsCountText, coin.rect, CoinsHeight);

    const Look::ButtonParts plus = Look::ButtonBuilder::Round(coins, Sprites::Plus, Palette::PrimaryLip);
    plus.rect->GetGameObject().SetName("marketBtn");
    UiRect::Pin(*plus.rect, {1.0F, 0.5F}, {20.0F, 0.0F}, {104.0F, 104.0F});
    map.marketBtn = plus.rect->GetGameObject().AddComponent<Tools::Buttons::CustomButton>();
}

// Where level i (from 0) stands: across from the middle, and below the content's top.
Vector2 PlaceOf(int i) {
    const float x = Swing * std::sin(static_cast<float>(i) * SwingPerLevel);
    const float depth = PathEnds + static_cast<float>(LevelMapButtonCount - 1 - i) * Step + 0.5F * ButtonSize;
    return {x, depth};
}

// The dots of the path from the level before down to this button, under both buttons.
void PathFromPrevious(RectTransform& button, int i) {
    if (i == 0) {
        return;
    }
    const Vector2 here = PlaceOf(i);
    const Vector2 before = PlaceOf(i - 1);
    // Spread over the gap between the two faces, not under them.
    const float length = std::hypot(before.x - here.x, before.y - here.y);
    const float clear = length > 0.0F ? 0.5F * ButtonSize / length : 0.0F;
    for (int dot = 1; dot <= DotsPerStep; ++dot) {
        const float t =
            clear + (1.0F - 2.0F * clear) * static_cast<float>(dot) / static_cast<float>(DotsPerStep + 1);
        // From this button's centre, in its own space (y up), towards the one before.
        const Vector2 offset{(before.x - here.x) * t, -(before.y - here.y) * t};
        Engine::Image& image =
            Disc(button, "PathDot", {0.5F, 0.5F}, offset, {DotSize, DotSize}, PathDot, PathDot);
        image.outlineWidth = 3.0F;
        image.outlineColor = PathDotOutline;
    }
}

// A tree beside some levels, on the side away from the path's swing.
void TreeBeside(RectTransform& button, int i) {
    if (i % 3 != 1) {
        return;
    }
    const float side = PlaceOf(i).x > 0.0F ? -1.0F : 1.0F;
    const float size = 150.0F + 30.0F * static_cast<float>(i % 2);
    RectTransform& tree = UiRect::Create(button, "Tree");
    tree.SetAnchorMin({0.5F, 0.5F});
    tree.SetAnchorMax({0.5F, 0.5F});
    tree.SetAnchoredPosition({side * 250.0F, 40.0F});
    tree.SetSizeDelta({size, size});
    auto& image = tree.GetGameObject().AddComponent<Engine::Image>();
    image.sprite = std::string(Sprites::Tree);
    image.preserveAspect = true;
    image.raycastTarget = false;
}

// Three stars in an arc across the bottom of the face, the middle one lowest, all with their empty look.
void BuildStars(RectTransform& button, UILogic::LevelButton& level) {
    RectTransform& parent = UiRect::Create(button, "Stars");
    UiRect::Pin(parent, {0.5F, 0.0F}, {0.0F, 0.0F}, {3.0F * MapStarSize, MapStarSize});
    parent.SetPivot({0.5F, 0.45F});
    constexpr float Lift[] = {12.0F, -4.0F, 12.0F};
    for (int s = 0; s < 3; ++s) {
        RectTransform& rect = UiRect::Create(parent, "Star" + std::to_string(s + 1));
        UiRect::Pin(rect, {0.5F, 0.5F}, {(static_cast<float>(s) - 1.0F) * 0.9F * MapStarSize, Lift[s]},
                    {MapStarSize, MapStarSize});
        rect.SetPivot({0.5F, 0.5F});
        auto& image = rect.GetGameObject().AddComponent<Engine::Image>();
        image.preserveAspect = true;
        image.raycastTarget = false;
        auto& star = rect.GetGameObject().AddComponent<UILogic::LevelMapStars>();
        star.activeStar = std::string(Sprites::Star);
        star.emptyStar = std::string(Sprites::Star);
        star.emptyColor = EmptyStar;
        star.SetUnactiveStar();
        level.stars.emplace_back(star);
    }
    level.starsParent = parent.GetGameObject();
}

// The lock over a level not reached yet: a grey face on a grey lip, with a padlock, covering the face below.
void BuildBlock(RectTransform& button, UILogic::LevelButton& level) {
    RectTransform& block = UiRect::Create(button, "block");
    UiRect::Fill(block);
    constexpr float Face = 0.92F * ButtonSize;
    Disc(block, "Lip", {0.5F, 0.5F}, {0.0F, -6.0F}, {Face, Face}, Palette::DisabledLip, Palette::DisabledLip);
    Engine::Image& face = Disc(block, "Face", {0.5F, 0.5F}, {0.0F, 3.0F}, {Face, Face},
                               Palette::DisabledBottom, Palette::DisabledTop);
    face.outlineWidth = 9.0F;
    face.outlineColor = Color::White();
    const Look::IconParts lock = Look::IconBuilder::Create(block, Sprites::Lock);
    UiRect::Pin(*lock.rect, {0.5F, 0.5F}, {0.0F, 0.0F}, {76.0F, 76.0F});
    lock.rect->SetPivot({0.5F, 0.5F});
    level.block = block.GetGameObject();
    block.GetGameObject().SetActive(false);
}

void BuildLevelButton(RectTransform& levels, int i) {
    RectTransform& button = UiRect::Create(levels, "LevelButton_" + std::to_string(i + 1));
    const Vector2 place = PlaceOf(i);
    button.SetAnchorMin({0.5F, 1.0F});
    button.SetAnchorMax({0.5F, 1.0F});
    button.SetPivot({0.5F, 0.5F});
    button.SetAnchoredPosition({place.x, -place.y});
    button.SetSizeDelta({ButtonSize, ButtonSize});
    PathFromPrevious(button, i);
    TreeBeside(button, i);

    auto& level = button.GetGameObject().AddComponent<UILogic::LevelButton>();
    RectTransform& faceRect = UiRect::Create(button, "mainImage");
    UiRect::Fill(faceRect);
    auto& face = faceRect.GetGameObject().AddComponent<Engine::Image>();
    face.preserveAspect = true;
    auto& look = faceRect.GetGameObject().AddComponent<UILogic::ChangeLevelBg>();
    look.defaultSprite = std::string(Sprites::LevelDone);
    look.currentLevelSprite = std::string(Sprites::LevelCurrent);
    look.SetDefaultSprite();
    level.mainImage = look;

    RectTransform& number = UiRect::Create(button, "levelNumberText");
    UiRect::Fill(number, 24.0F, 28.0F, 24.0F, 12.0F);
    level.levelNumberText = Look::LabelBuilder::Create(number, std::to_string(i + 1), Look::TextRole::Title);
    level.levelNumberText->color = Palette::OnColor;

    BuildBlock(button, level);
    BuildStars(button, level);
    level.button = button.GetGameObject().AddComponent<Engine::Button>();
}

void BuildLevelMap(Engine::GameObject& root) {
    root.SetName("LevelMap");
    auto& canvasRect = root.AddComponent<RectTransform>();
    // Below the windows' root, whose windows cover the map.
    root.AddComponent<Engine::Canvas>().sortingOrder = -1;
    Look::ScreenBuilder::AddScaler(root);
    auto& map = root.AddComponent<UILogic::LevelMap>();
    map._exitGame = root.AddComponent<GameLogic::ExitGame>();

    BuildLandscape(canvasRect);
    const Look::ScrollListParts list = Look::ScrollListBuilder::Create(canvasRect);
    list.viewport->GetGameObject().SetName("Levels");
    UiRect::Fill(*list.viewport, 0.0F, 0.0F, 0.0F, Metrics::ScreenMargin + BarHeight + Metrics::SmallGap);
    // The dots of a button's path reach down to the button before it.
    list.scroll->SetCullingMargin(Step);
    list.content->SetSizeDelta({0.0F, 2.0F * PathEnds + ButtonSize + (LevelMapButtonCount - 1) * Step});
    for (int i = 0; i < LevelMapButtonCount; ++i) {
        BuildLevelButton(*list.content, i);
    }
    map.scrollRect = list.scroll;
    map.contentPanel = list.content;
    map.levelsParent = list.content;
    BuildBar(canvasRect, map);
}

} // namespace

void RegisterLevelMapTemplate(Engine::ResourceStore& resources) {
    resources.RegisterTemplate(std::string(Factory::MenuFactory::LevelMapPath), BuildLevelMap);
}

} // namespace Content::Lobby
