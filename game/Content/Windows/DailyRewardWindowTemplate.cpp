/*
 * Builds the daily reward window around the player's saved ladder of days and registers it as a
 * template. LadderSteps joins those days with the configured rewards, and BuildDailyRewardWindow
 * sizes the card from the number of rows they need. Ladder places one Tile per step, and each tile
 * carries its state backgrounds, reward views and check marks in a DailyRewardEntity. The footer
 * holds two panels in the same place, one with claim buttons and one with a countdown.
 * Backgrounds, check marks, panels and the close button start inactive, so the window's logic has
 * to switch on what the current state needs.
 */
#include "game/Content/Windows/DailyRewardWindowTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Content/Look/ButtonBuilder.h"
#include "game/Content/Look/CardBuilder.h"
#include "game/Content/Look/IconBuilder.h"
#include "game/Content/Look/LabelBuilder.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/LookPalette.h"
#include "game/Content/Look/LookSprites.h"
#include "game/Content/Look/UiRect.h"
#include "game/Content/Windows/LevelWindowLook.h"
#include "game/Services/AllServices.h"
#include "game/Services/DataManagementService/IConfigDatabaseProvider.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"
#include "game/Services/TimerService/Timer.h"
#include "game/Tools/Buttons/CustomButton.h"
#include "game/UIManagement/GameWindows/DailyReward/DailyRewardEntity.h"
#include "game/UIManagement/GameWindows/DailyReward/RewardView.h"
#include "game/UIManagement/GameWindows/DailyReward/RewardViewSetuper.h"
#include "game/UIManagement/GameWindows/DailyRewardWindow.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Content::Windows {

namespace {

using Engine::RectTransform;
using Engine::Vector2;
using Look::UiRect;
using Services::DataManagementService::BoosterType;
using Services::DataManagementService::DailyRewardEnumState;
using UIManagement::GameWindows::DailyRewardWindow;
using UIManagement::GameWindows::DailyReward::DailyRewardEntity;
using UIManagement::GameWindows::DailyReward::RewardView;
using UIManagement::GameWindows::DailyReward::RewardViewSetuper;
namespace Metrics = Look::LookMetrics;
namespace Palette = Look::LookPalette;
namespace Sprites = Look::LookSprites;

constexpr const char* Path = "UIManagement/Windows/DailyRewardWindow";
constexpr float CardWidth = 980.0F;
// Both the card's height and the placing of tiles divide by this number, so the two row counts
// agree.
constexpr int TilesPerRow = 3;
constexpr float TileHeight = 330.0F;
constexpr float TileRadius = 36.0F;
constexpr float DayHeight = 64.0F;
// The lip is added to the button's height so that the footer has room for the whole button.
constexpr float FooterHeight = Metrics::ButtonHeight + Metrics::ButtonLip;
// Each reward view receives both sizes, this one and the smaller one below; nothing here chooses
// between them.
constexpr Vector2 SoloSize{150.0F, 170.0F};
constexpr Vector2 AccompanySize{104.0F, 110.0F};
constexpr float CountHeight = 40.0F;
constexpr float ClaimWidth = 400.0F;
constexpr float CountdownWidth = 560.0F;
// Room above the ladder for the close button in the card's corner.
constexpr float LadderTop = Metrics::Gap;
constexpr float CloseInset = 16.0F;

// What one step pays, for its pictures.
struct StepReward {
    // This is a view, so the sprite name it refers to must outlive the step. The names used here
    // come from the Sprites constants.
    std::string_view sprite;
    int count;
};
struct Step {
    int dayID;
    std::vector<StepReward> rewards;
};

// The switch has no default, so a compiler can warn when a new booster type isn't handled. A value
// outside the three cases falls through to the gift sprite.
std::string_view BoosterSprite(BoosterType type) {
    switch (type) {
    case BoosterType::Undo:
        return Sprites::BoosterUndo;
    case BoosterType::Hint:
        return Sprites::BoosterAutoCollect;
    case BoosterType::Shuffle:
        return Sprites::BoosterShuffle;
    }
    return Sprites::Gift;
}

// One tile per day of the saved ladder, with the rewards of the table's row of that day (none without one).
std::vector<Step> LadderSteps() {
    using namespace Services::DataManagementService;
    const auto database = Services::AllServices::Container().Single<IGlobalDatabaseService>();
    // Without a database the ladder is empty, and the window is still built, with room for one row
    // and no tiles.
    if (!database) {
        return {};
    }
    // A dynamic_cast to a reference throws std::bad_cast on a mismatch, so both databases must
    // implement the interfaces asked for here.
    const auto& days = dynamic_cast<IDailyRewardProvider&>(database->UserDatabase()).DailyRewardDates();
    const auto& rows = dynamic_cast<const IDailyRewardData&>(database->ConfigDatabase()).DailyRewardData();
    std::vector<Step> steps;
    for (const auto& day : days) {
        Step step{day.DayID, {}};
        // Rows are matched by day number, not by position. If two rows had the same day, the first
        // would win.
        const auto row =
            std::find_if(rows.begin(), rows.end(), [&day](const auto& r) { return r.day == day.DayID; });
        if (row != rows.end()) {
            // Coins come before boosters, and amounts of zero or less get no picture. A row with
            // 50 coins, no hints and 2 undos gives two rewards: the coin with 50 and the undo with
            // 2.
            if (row->coins > 0) {
                step.rewards.push_back({Sprites::Coin, row->coins});
            }
            for (const auto& booster : row->boostersRewards) {
                if (booster.value > 0) {
                    step.rewards.push_back({BoosterSprite(booster.type), booster.value});
                }
            }
        }
        // A day without a matching row is still added, so the number of tiles equals the number of
        // saved days.
        steps.push_back(std::move(step));
    }
    return steps;
}

// A background of the tile for one state of its day.
Engine::GameObject& Background(RectTransform& tile, const char* name, Engine::Color top, Engine::Color bottom,
                               Engine::Color outline, Engine::Color glow) {
    RectTransform& rect = UiRect::Create(tile, name);
    UiRect::Fill(rect);
    auto& image = rect.GetGameObject().AddComponent<Engine::Image>();
    image.gradientTop = top;
    image.color = bottom;
    image.cornerRadius = TileRadius;
    image.outlineWidth = 6.0F;
    image.outlineColor = outline;
    image.shadowColor = glow;
    // A glow with zero alpha also gets zero softness, so only the ready state, with its alpha of
    // 0.85, has a soft halo.
    image.shadowSoftness = glow.a > 0.0F ? 28.0F : 0.0F;
    image.raycastTarget = false;
    // The three backgrounds cover the same area, so none is shown until the tile's state picks
    // one.
    rect.GetGameObject().SetActive(false);
    return rect.GetGameObject();
}

void Backgrounds(RectTransform& tile, DailyRewardEntity& entity) {
    // Each background is stored with the state it stands for. A new state needs its own entry
    // here, or the tile has no background to show for it.
    entity.backgrounds = {
        {Background(tile, "NotClaimedBg", Palette::Row, Palette::Row, Palette::RowOutline,
                    Engine::Color::Clear()),
         DailyRewardEnumState::NotClaimed},
        {Background(tile, "ReadyToClaimBg", Palette::AccentTop, Palette::AccentBottom, Palette::AccentLip,
                    Engine::Color::FromHex(0xFFC531, 0.85F)),
         DailyRewardEnumState::ReadyToClaim},
        {Background(tile, "ClaimedBg", Engine::Color::FromHex(0xE6F8E2), Engine::Color::FromHex(0xCDEFC7),
                    Engine::Color::FromHex(0x9ED99A), Engine::Color::Clear()),
         DailyRewardEnumState::Claimed},
    };
}

// A reward's icon with its count below it.
Engine::Ref<RewardView> Reward(RectTransform& parent, const StepReward& reward) {
    RectTransform& rect = UiRect::Create(parent, std::string("Reward ").append(reward.sprite));
    auto& view = rect.GetGameObject().AddComponent<RewardView>();
    view.soloSize = SoloSize;
    view.accompanySize = AccompanySize;
    view.rectTransform = rect;
    const Look::IconParts icon = Look::IconBuilder::Create(rect, reward.sprite);
    // The icon leaves the lowest 40 units free, which is exactly the height of the count's band.
    UiRect::Fill(*icon.rect, 0.0F, CountHeight, 0.0F, 0.0F);
    RectTransform& count = UiRect::Create(rect, "Count");
    count.SetAnchorMin({0.0F, 0.0F});
    count.SetAnchorMax({1.0F, 0.0F});
    count.SetPivot({0.5F, 0.0F});
    count.SetAnchoredPosition({0.0F, 0.0F});
    // With the anchors stretched sideways, 40 is added to the view's width: a view 104 wide gets a
    // band of 144, so longer numbers may reach 20 units past each side.
    count.SetSizeDelta({40.0F, CountHeight});
    view.countText = Look::LabelBuilder::Create(count, "", Look::TextRole::Heading);
    view.countText->GetGameObject().SetName("countText");
    // The number is written only after countText is assigned, so the view already has its label.
    view.SetText(std::to_string(reward.count));
    return view;
}

// A check over the tile, in place of its rewards.
Engine::GameObject& CheckMark(RectTransform& tile, const char* name, float size) {
    const Look::IconParts check = Look::IconBuilder::Create(tile, Sprites::Check);
    check.rect->GetGameObject().SetName(name);
    // The rewards area loses DayHeight at the top, so its centre lies half of that, 32 units,
    // below the tile's. The offset puts the check on that centre.
    UiRect::Pin(*check.rect, {0.5F, 0.5F}, {0.0F, -0.5F * DayHeight}, {size, size});
    check.rect->GetGameObject().SetActive(false);
    return check.rect->GetGameObject();
}

Engine::Ref<DailyRewardEntity> Tile(RectTransform& grid, const Step& step, Vector2 anchorMin,
                                    Vector2 anchorMax, bool wide) {
    RectTransform& tile = UiRect::Create(grid, "Day" + std::to_string(step.dayID));
    // The anchors are fractions of the grid, so the tile scales with it. Half a gap taken off each
    // side leaves a full gap between neighbours.
    tile.SetAnchorMin(anchorMin);
    tile.SetAnchorMax(anchorMax);
    tile.SetOffsetMin({0.5F * Metrics::Gap, 0.5F * Metrics::Gap});
    tile.SetOffsetMax({-0.5F * Metrics::Gap, -0.5F * Metrics::Gap});
    auto& entity = tile.GetGameObject().AddComponent<DailyRewardEntity>();
    Backgrounds(tile, entity);

    RectTransform& day = UiRect::Create(tile, "dayText");
    UiRect::TopBand(day, Metrics::SmallGap, DayHeight, Metrics::SmallGap);
    entity.dayText = Look::LabelBuilder::Create(day, "", Look::TextRole::Heading);

    RectTransform& rewards = UiRect::Create(tile, "rewardsView");
    // The top inset is the day's band plus its own margin, so the rewards begin where the day's
    // text ends.
    UiRect::Fill(rewards, Metrics::SmallGap, Metrics::SmallGap, Metrics::SmallGap,
                 DayHeight + Metrics::SmallGap);
    auto& setuper = rewards.GetGameObject().AddComponent<RewardViewSetuper>();
    for (const StepReward& reward : step.rewards) {
        setuper.rewardViews.push_back(Reward(rewards, reward));
    }
    // A tile that spans its row has room for all its rewards side by side.
    if (wide) {
        // The row length must be set before Setup below, which also needs all the reward views in
        // its list.
        setuper.rowLength = static_cast<int>(step.rewards.size());
    }
    setuper.Setup();
    entity.rewardsView = rewards.GetGameObject();
    // The entity gets two separate marks of different size at the same spot, both inactive; which
    // one appears is decided outside this function.
    entity.checkMarkImage = CheckMark(tile, "checkMarkImage", 120.0F);
    entity.checkMark = CheckMark(tile, "checkMark", 150.0F);
    return entity;
}

// Rows of three from the top; the last row's tiles share its width, so a last step alone spans it.
std::vector<Engine::Ref<DailyRewardEntity>> Ladder(RectTransform& grid, const std::vector<Step>& steps) {
    std::vector<Engine::Ref<DailyRewardEntity>> entities;
    const int count = static_cast<int>(steps.size());
    // This rounds up: 7 steps give (7 + 2) / 3 = 3 rows. The minimum of one keeps the row count
    // positive for an empty ladder.
    const int rows = std::max(1, (count + TilesPerRow - 1) / TilesPerRow);
    for (int i = 0; i < count; ++i) {
        const int row = i / TilesPerRow;
        // The last row may hold fewer tiles, and they share its width. With 5 steps, index 4 has
        // row 1, inRow 2 and column 1, so it spans from 0.5 to 1.
        const int inRow = std::min(TilesPerRow, count - row * TilesPerRow);
        const float column = static_cast<float>(i % TilesPerRow);
        const float width = 1.0F / static_cast<float>(inRow);
        // Anchors count upwards from the bottom while rows count downwards, hence the subtraction
        // from 1. With 7 steps, index 6 lies in row 2 of 3 and reaches from 0 to a third of the
        // height, over the full width.
        const float top = 1.0F - static_cast<float>(row) / static_cast<float>(rows);
        const float bottom = 1.0F - static_cast<float>(row + 1) / static_cast<float>(rows);
        entities.push_back(Tile(grid, steps[static_cast<std::size_t>(i)], {column * width, bottom},
                                {(column + 1.0F) * width, top}, inRow == 1));
    }
    return entities;
}

// Makes an inactive panel over the whole footer. Both footer panels come from here and cover each
// other, so they are meant to be shown one at a time.
Engine::GameObject& PanelObject(RectTransform& footer, const char* name) {
    RectTransform& rect = UiRect::Create(footer, name);
    UiRect::Fill(rect);
    rect.GetGameObject().SetActive(false);
    return rect.GetGameObject();
}

// The plain claim and the doubled one side by side: the advert's icon and "x2" on the second.
void Buttons(RectTransform& footer, DailyRewardWindow& window) {
    Engine::GameObject& panel = PanelObject(footer, "Buttons");
    auto& rect = static_cast<RectTransform&>(panel.GetTransform());
    const Look::ButtonParts common = LevelWindowLook::NamedButton(
        rect, "commonClaim", Look::ButtonKind::Primary, "buttonClaim", {}, ClaimWidth);
    // The two buttons are pinned to opposite edges, so the space between them takes up any change
    // in the card's width.
    UiRect::Pin(*common.rect, {0.0F, 0.5F}, {Metrics::Gap, 0.0F}, common.rect->SizeDelta());
    window.commonClaim = LevelWindowLook::GameButton(common);

    const Look::ButtonParts twice = LevelWindowLook::DoubleButton(rect, "doubleClaim", ClaimWidth);
    UiRect::Pin(*twice.rect, {1.0F, 0.5F}, {-Metrics::Gap, 0.0F}, twice.rect->SizeDelta());
    window.doubleClaim = LevelWindowLook::GameButton(twice);
    // The panel is filed under the window's own constant, not under its object name, so that
    // constant is the key to find it by.
    window.containersGroups.emplace_back(std::string(DailyRewardWindow::ButtonsPanel), panel);
}

// A clock and the time until the next step.
void Countdown(RectTransform& footer, DailyRewardWindow& window) {
    Engine::GameObject& panel = PanelObject(footer, "Text");
    auto& rect = static_cast<RectTransform&>(panel.GetTransform());
    RectTransform& row = UiRect::Create(rect, "Next reward");
    UiRect::Pin(row, {0.5F, 0.5F}, {0.0F, 0.0F}, {CountdownWidth, Metrics::ButtonHeight});
    const Look::IconParts clock = Look::IconBuilder::Create(row, Sprites::Clock);
    UiRect::Pin(*clock.rect, {0.0F, 0.5F}, {0.0F, 0.0F}, {Metrics::IconSize, Metrics::IconSize});
    RectTransform& time = UiRect::Create(row, "nextRewardText");
    // The time starts one gap after the clock. Its left alignment keeps that start fixed while the
    // width of the digits changes.
    UiRect::Fill(time, Metrics::IconSize + Metrics::Gap, 0.0F, 0.0F, 0.0F);
    // The text is a placeholder with hours, minutes and seconds; the window gets the reference so
    // that it can write the real time.
    window.nextRewardText = Look::LabelBuilder::Create(time, "24:00:00", Look::TextRole::Title,
                                                       Engine::TextAlignment::MiddleLeft);
    window.containersGroups.emplace_back(std::string(DailyRewardWindow::TextPanel), panel);
}

void BuildDailyRewardWindow(Engine::GameObject& root) {
    // The steps are read first because the card's height depends on how many there are.
    const std::vector<Step> steps = LadderSteps();
    const int rows = std::max(1, (static_cast<int>(steps.size()) + TilesPerRow - 1) / TilesPerRow);
    // Each row counts one tile and one gap. Tiles give up half a gap above and below, so each ends
    // up exactly TileHeight high; 7 steps make three rows, or 990 plus three gaps.
    const float gridHeight = static_cast<float>(rows) * (TileHeight + Metrics::Gap);
    // The sum must match the layout below: the space above the ladder, the grid, a gap and the
    // footer. A part added to the body needs its height added here too, or the footer loses it.
    const float bodyHeight = LadderTop + gridHeight + Metrics::Gap + FooterHeight;
    const Look::CardParts card = LevelWindowLook::Frame(
        root, "dailyRewardWindowTitle", {CardWidth, Look::CardBuilder::HeightFor(bodyHeight)});

    auto& window = root.AddComponent<DailyRewardWindow>();
    const Look::ButtonParts close = Look::ButtonBuilder::Close(*card.rect);
    close.rect->GetGameObject().SetName("CloseButton");
    UiRect::Pin(*close.rect, {1.0F, 1.0F}, {-CloseInset, -CloseInset}, close.rect->SizeDelta());
    // Shown once the window knows that no step waits to be claimed.
    close.rect->GetGameObject().SetActive(false);
    // The window receives the close button while it is still inactive; being hidden doesn't
    // prevent it from being wired up.
    window.SetUp(UIManagement::UIWindows::Animations::AnimationId::FadeAndScale, true, close.button.Get());

    RectTransform& grid = LevelWindowLook::Band(*card.body, "Ladder", 0.0F, gridHeight);
    // The grid is moved up and widened by half a gap, which cancels the half gap inside the outer
    // tiles. The first row then starts exactly at LadderTop, and the outer tiles line up with the
    // body's sides.
    UiRect::TopBand(grid, LadderTop - 0.5F * Metrics::Gap, gridHeight, -0.5F * Metrics::Gap);
    window.dailyRewardEntities = Ladder(grid, steps);

    RectTransform& footer = UiRect::Create(*card.body, "Footer");
    // The footer takes what is left below the ladder and one more gap, which by the sum above is
    // FooterHeight.
    UiRect::Fill(footer, 0.0F, 0.0F, 0.0F, LadderTop + gridHeight + Metrics::Gap);
    Buttons(footer, window);
    Countdown(footer, window);
}

} // namespace

// The builder reads the saved ladder whenever it runs, so the database service should be in the
// container by then; otherwise the window has no tiles.
UIManagement::UIWindows::Factory::WindowTemplate RegisterDailyRewardWindow(Engine::ResourceStore& resources) {
    // Registration has to come before the load, which looks the template up by the same path.
    resources.RegisterTemplate(Path, BuildDailyRewardWindow);
    return UIManagement::UIWindows::Factory::WindowTemplate::Of<DailyRewardWindow>(
        Engine::Resources::Load<Engine::Template>(Path));
}

} // namespace Content::Windows
