#include "game/Content/Lobby/LobbyTemplate.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Content/Lobby/CoinCounterTemplate.h"
#include "game/Content/Lobby/LobbyBackdrop.h"
#include "game/Content/Lobby/LobbyWidgets.h"
#include "game/Content/Look/ButtonBuilder.h"
#include "game/Content/Look/IconBuilder.h"
#include "game/Content/Look/LabelBuilder.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/LookPalette.h"
#include "game/Content/Look/LookSprites.h"
#include "game/Content/Look/ScreenBuilder.h"
#include "game/Content/Look/UiRect.h"
#include "game/Factory/MenuFactory.h"
#include "game/GameLogic/ExitGame.h"
#include "game/GameLogic/Lobby/LobbyScene.h"
#include "game/Localization/StringExtension.h"
#include "game/Localization/UILocalization.h"
#include "game/Tools/Buttons/CustomButton.h"

#include <string>

namespace Content {

namespace {

using Engine::RectTransform;
namespace Metrics = Look::LookMetrics;
namespace Palette = Look::LookPalette;
namespace Sprites = Look::LookSprites;

// The top band: the coins on the left, the settings on the right.
constexpr float TopInset = 40.0F;
constexpr float TopHeight = 120.0F;
constexpr float CoinsWidth = 360.0F;
constexpr float CoinsHeight = 100.0F;
constexpr float CoinIcon = 84.0F;
constexpr float ShopPlusSize = 84.0F;
// The side columns under it.
constexpr float ColumnsTop = TopInset + TopHeight + 56.0F;
constexpr float TileSize = 150.0F;
constexpr float TileStep = TileSize + 36.0F;
// The logo, a little above the middle of what the bands leave free on a 9:16 phone, and as far above the play
// button on a taller one: the extra height there goes above it, beside the side columns, rather than into a
// gap between the logo and the button.
constexpr float LogoCentre = 0.6F * 1920.0F;
constexpr float LogoWidth = 640.0F;
constexpr float LogoHeight = 300.0F;
constexpr float LogoStar = 104.0F;
constexpr float LogoNameSize = 128.0F;
// The bottom band: play over the level map.
constexpr float PlayWidth = 600.0F;
constexpr float PlayHeight = 176.0F;
constexpr float PlayCentre = 360.0F;
constexpr float MapWidth = 300.0F;
constexpr float MapHeight = 130.0F;
constexpr float MapCentre = 170.0F;

using Button = Engine::Ref<Tools::Buttons::CustomButton>;

// The game's button on the parts, its object named as the lobby's field.
Button Wire(const Look::ButtonParts& parts, std::string name) {
    parts.rect->GetGameObject().SetName(std::move(name));
    return parts.rect->GetGameObject().AddComponent<Tools::Buttons::CustomButton>();
}

// A rect of a fixed size hung from a point of the parent, offset from there, its pivot at that point.
RectTransform& Slot(RectTransform& parent, std::string name, Engine::Vector2 point, Engine::Vector2 offset,
                    Engine::Vector2 size) {
    RectTransform& rect = Look::UiRect::Create(parent, std::move(name));
    Look::UiRect::Pin(rect, point, offset, size);
    rect.SetPivot(point);
    return rect;
}

// A square button of a side column: a picture on a coloured face.
Button Tile(RectTransform& column, std::string name, std::string_view sprite, Look::ButtonKind kind,
            int row) {
    RectTransform& slot = Slot(column, name + "Slot", {0.5F, 1.0F},
                               {0.0F, -TileStep * static_cast<float>(row)}, {TileSize, TileSize});
    const Look::ButtonParts parts = Look::ButtonBuilder::Create(slot, kind, "", sprite);
    Look::UiRect::Fill(*parts.rect);
    Look::UiRect::Pin(static_cast<RectTransform&>(parts.icon->GetTransform()), {0.5F, 0.5F}, {0.0F, 0.0F},
                      {Metrics::IconSize, Metrics::IconSize});
    return Wire(parts, std::move(name));
}

// The coins: a white pill with the coin, the count and the shop's plus at its end; "+N" rises from it when
// coins arrive.
void BuildCoins(RectTransform& top, GameLogic::LobbyScene& lobby) {
    RectTransform& pill = Slot(top, "Coins", {0.0F, 0.5F}, {0.0F, 0.0F}, {CoinsWidth, CoinsHeight});
    auto& face = pill.GetGameObject().AddComponent<Engine::Image>();
    face.color = Palette::Card;
    face.cornerRadius = 0.5F * CoinsHeight;
    face.shadowColor = Palette::CardShadow;
    face.shadowSoftness = Metrics::ButtonShadowSoftness;
    face.shadowOffset = {0.0F, -Metrics::ButtonShadowDrop};
    face.raycastTarget = false;

    const Look::IconParts coin = Look::IconBuilder::Create(pill, Sprites::Coin);
    Look::UiRect::Pin(*coin.rect, {0.0F, 0.5F}, {0.5F * CoinsHeight, 0.0F}, {CoinIcon, CoinIcon});

    RectTransform& count = Look::UiRect::Create(pill, "coinsCountText");
    Look::UiRect::Fill(count, CoinsHeight, 0.0F, ShopPlusSize + Metrics::SmallGap, 0.0F);
    const Engine::Ref<Engine::Text> text = Look::LabelBuilder::Create(count, "0", Look::TextRole::Heading);
    text->color = Palette::Ink;

    RectTransform& plusSlot =
        Slot(pill, "ShopSlot", {1.0F, 0.5F}, {-0.5F * (CoinsHeight - ShopPlusSize), 0.0F},
             {ShopPlusSize, ShopPlusSize});
    const Look::ButtonParts plus = Look::ButtonBuilder::Round(plusSlot, Sprites::Plus, Palette::PrimaryLip);
    Look::UiRect::Fill(*plus.rect);
    lobby.shopBtn = Wire(plus, "shopBtn");

    lobby.coinCounter = Lobby::AttachCoinCounter(pill, text, coin.rect, CoinsHeight);
    lobby.coinsCountText = text;
}

void BuildTop(RectTransform& root, GameLogic::LobbyScene& lobby) {
    RectTransform& top = Look::UiRect::Create(root, "Top");
    Look::UiRect::TopBand(top, TopInset, TopHeight, Metrics::ScreenMargin);
    BuildCoins(top, lobby);
    RectTransform& settingsSlot = Slot(top, "SettingsSlot", {1.0F, 0.5F}, {0.0F, 0.0F},
                                       {Metrics::CloseButtonSize, Metrics::CloseButtonSize});
    const Look::ButtonParts settings =
        Look::ButtonBuilder::Round(settingsSlot, Sprites::Settings, Palette::SecondaryLip);
    Look::UiRect::Fill(*settings.rect);
    lobby.settingsBtn = Wire(settings, "settingsBtn");
}

// Down the left: the piggy bank and the daily reward; down the right: the achievements, the coin shop and the
// other games. The widgets of the rewards fill the slots given to them.
void BuildColumns(RectTransform& root, GameLogic::LobbyScene& lobby) {
    const float height = 3.0F * TileStep;
    RectTransform& left =
        Slot(root, "LeftColumn", {0.0F, 1.0F}, {Metrics::ScreenMargin, -ColumnsTop}, {TileSize, height});
    RectTransform& piggySlot = Slot(left, "PiggyBankSlot", {0.5F, 1.0F}, {0.0F, 0.0F}, {TileSize, TileSize});
    lobby.piggyBank = Lobby::BuildPiggyBankButton(piggySlot);
    if (lobby.piggyBank) {
        lobby.piggyBank->GetGameObject().SetName("piggyBank");
    }
    RectTransform& dailySlot =
        Slot(left, "DailyRewardSlot", {0.5F, 1.0F}, {0.0F, -TileStep}, {TileSize, TileSize});
    Lobby::BuildLobbyDailyReward(dailySlot);

    RectTransform& right =
        Slot(root, "RightColumn", {1.0F, 1.0F}, {-Metrics::ScreenMargin, -ColumnsTop}, {TileSize, height});
    RectTransform& achievementsSlot =
        Slot(right, "AchievementsSlot", {0.5F, 1.0F}, {0.0F, 0.0F}, {TileSize, TileSize});
    Lobby::BuildAchievementOpener(achievementsSlot);
    lobby.marketBtn = Tile(right, "marketBtn", Sprites::Shop, Look::ButtonKind::Accent, 1);
    lobby.newModeBtn = Tile(right, "newModeBtn", Sprites::Games, Look::ButtonKind::Secondary, 2);
}

// The logo: three stars in a row, the triple the game is about, over the game's name; it breathes slowly
// while the lobby is shown.
void BuildLogo(RectTransform& root, GameLogic::LobbyScene& lobby) {
    RectTransform& logo = Slot(root, "Logo", {0.5F, 0.0F}, {0.0F, LogoCentre}, {LogoWidth, LogoHeight});
    logo.SetPivot({0.5F, 0.5F});
    for (int i = 0; i < 3; ++i) {
        const Look::IconParts star = Look::IconBuilder::Create(logo, Sprites::Star);
        // An arch: the middle star stands highest.
        const float drop = i == 1 ? 0.0F : 28.0F;
        Look::UiRect::Pin(*star.rect, {0.5F, 1.0F},
                          {(static_cast<float>(i) - 1.0F) * (LogoStar + 20.0F), -drop}, {LogoStar, LogoStar});
    }
    RectTransform& name = Look::UiRect::Create(logo, "Name");
    Look::UiRect::Fill(name, 0.0F, 0.0F, 0.0F, LogoStar);
    RectTransform& shadowRect = Look::UiRect::Create(name, "Shadow");
    Look::UiRect::Fill(shadowRect, 0.0F, -12.0F, 0.0F, 12.0F);
    for (RectTransform* layer : {&shadowRect, &name}) {
        const Engine::Ref<Engine::Text> text =
            Look::LabelBuilder::Create(*layer, "Korvane", Look::TextRole::Title);
        text->fontSize = LogoNameSize;
        text->bestFit = false;
        text->color = layer == &name ? Palette::OnColor : Palette::AccentLip;
    }

    auto& animator = logo.GetGameObject().AddComponent<Engine::Animator>();
    const Engine::Vector3 one{1.0F};
    animator.AddState(std::string(GameLogic::LobbyScene::LogoIdleState), "Logo-idle1")
        .SetLooping(true)
        .AddLocalScale("", {{0.0F, one}, {1.2F, Engine::Vector3{1.05F}}, {2.4F, one}});
    lobby.animator = animator;
}

void BuildBottom(RectTransform& root, GameLogic::LobbyScene& lobby) {
    RectTransform& playSlot =
        Slot(root, "PlaySlot", {0.5F, 0.0F}, {0.0F, PlayCentre - 0.5F * PlayHeight}, {PlayWidth, PlayHeight});
    const Look::ButtonParts play = Look::ButtonBuilder::Primary(
        playSlot, Localization::StringExtension::Translate("buttonPlay"), Sprites::Play);
    Look::UiRect::Fill(*play.rect);
    lobby.playBtn = Wire(play, "playBtn");
    play.label->fontSize = Metrics::TitleSize;
    play.label->maxSize = Metrics::TitleSize;
    play.label->GetGameObject().AddComponent<Localization::UILocalization>().Key = "buttonPlay";

    RectTransform& mapSlot =
        Slot(root, "LevelMapSlot", {0.5F, 0.0F}, {0.0F, MapCentre - 0.5F * MapHeight}, {MapWidth, MapHeight});
    const Look::ButtonParts map = Look::ButtonBuilder::Secondary(mapSlot, "", Sprites::Map);
    Look::UiRect::Fill(*map.rect);
    lobby.levelMapBtn = Wire(map, "levelMapBtn");
}

void BuildLobby(Engine::GameObject& root) {
    root.SetName("LobbyScene");
    // Below the windows' root, whose windows cover the lobby.
    RectTransform& canvas = Look::ScreenBuilder::Canvas("LobbyCanvas", -1);
    canvas.GetTransform().SetParent(&root.GetTransform(), false);
    Look::ScreenBuilder::EnsureEventSystem();
    auto& lobby = root.AddComponent<GameLogic::LobbyScene>();
    lobby.exitGame = root.AddComponent<GameLogic::ExitGame>();

    Lobby::BuildBackdrop(canvas);
    BuildTop(canvas, lobby);
    BuildColumns(canvas, lobby);
    BuildLogo(canvas, lobby);
    BuildBottom(canvas, lobby);
}

} // namespace

void RegisterLobbyTemplate(Engine::ResourceStore& resources) {
    resources.RegisterTemplate(std::string(Factory::MenuFactory::LobbyPath), BuildLobby);
}

} // namespace Content
