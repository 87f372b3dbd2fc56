/*
 * Builds the won-level window: star slots, a notice, a gift, the bonus bar, the reward panel, the
 * next button and fireworks. Parts that appear later are built now but start inactive, at zero
 * scale or transparent, and are stored in the WinLevelWindow component that brings them in. The
 * order of the calls matters: the star slots must exist before the bonus bar can give them a
 * target, and the flying stars then take that target from them. The gift carries its own animator,
 * which is driven by one trigger.
 */
#include "game/Content/Windows/WinLevelWindowTemplate.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Content/Look/IconBuilder.h"
#include "game/Content/Look/LabelBuilder.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/LookPalette.h"
#include "game/Content/Look/LookSprites.h"
#include "game/Content/Look/ProgressBarBuilder.h"
#include "game/Content/Look/UiRect.h"
#include "game/Content/Windows/LevelWindowLook.h"
#include "game/GameLogic/ReloadScene.h"
#include "game/Tools/Buttons/CustomButton.h"
#include "game/Tools/FadePanel.h"
#include "game/Tools/UIParticleBurst.h"
#include "game/UILogic/EndLevelRewardFactory.h"
#include "game/UILogic/StarAnimation.h"
#include "game/UILogic/StarsRewardHud.h"
#include "game/UIManagement/GameWindows/WinLevelWindow.h"

#include <array>
#include <string>

namespace Content::Windows {

namespace {

using Engine::RectTransform;
using Engine::Vector3;
using UIManagement::GameWindows::WinLevelWindow;
namespace Metrics = Look::LookMetrics;
namespace Palette = Look::LookPalette;
namespace Sprites = Look::LookSprites;

constexpr const char* Path = "UIManagement/Windows/WinLevelWindow";
// Fixed, so the bands below have to fit inside it together with the next button at the bottom.
constexpr Engine::Vector2 CardSize{920.0F, 1300.0F};
constexpr float NextLevelWidth = 700.0F;
// Bands of the card's body, from its top.
constexpr float StarsTop = 0.0F;
// The bands follow one another with small gaps: stars 0 to 230, notice 240 to 304, gift 320 to
// 650, bonus 670 to 970. A change to one height has to move the tops after it.
constexpr float StarsHeight = 230.0F;
constexpr float NoticeTop = 240.0F;
constexpr float NoticeHeight = 64.0F;
constexpr float GiftTop = 320.0F;
constexpr float GiftHeight = 330.0F;
constexpr float BonusTop = 670.0F;
constexpr float BonusHeight = 300.0F;
constexpr float StarSize = 170.0F;
constexpr float MiddleStarSize = 210.0F;
constexpr float GiftSize = 230.0F;

// The star slots: left, middle (larger and higher), right.
struct SlotPlace {
    // Fraction of the band's width at which the star is anchored.
    float x;
    // How far the star is lifted above the line on which the stars would otherwise stand.
    float raise;
    // Side of the star's square.
    float size;
};
// BuildStars and BuildFlyingStars both walk this array by index, so entry i is the slot, and the
// flying copy, of star i.
constexpr std::array Slots{SlotPlace{0.2F, 0.0F, StarSize}, SlotPlace{0.5F, 30.0F, MiddleStarSize},
                           SlotPlace{0.8F, 0.0F, StarSize}};

// Places one star of the band; the slots and the flying copies both come through here, so that a
// copy starts exactly over its slot.
RectTransform& PinnedStar(RectTransform& band, const SlotPlace& place, std::string name) {
    RectTransform& rect = Look::UiRect::Create(band, std::move(name));
    // Taking off half of the spare height stands stars of different sizes on one line, 20 above
    // the band's floor, before raise is added. A side star gets 0 - 30 + 20 = -10, the middle one
    // 30 - 10 + 20 = 40.
    Look::UiRect::Pin(rect, {place.x, 0.5F}, {0.0F, place.raise - 0.5F * (StarsHeight - place.size) + 20.0F},
                      {place.size, place.size});
    return rect;
}

// The common star picture, told apart by colour alone. It takes no touches, as a star is not a
// button.
Engine::Image& StarImage(RectTransform& rect, Engine::Color color) {
    auto& image = rect.GetGameObject().AddComponent<Engine::Image>();
    image.sprite = std::string(Sprites::Star);
    image.preserveAspect = true;
    image.raycastTarget = false;
    image.color = color;
    return image;
}

// Each slot: a pale socket, and over it the star that pops in lit or unlit.
std::vector<Engine::Ref<UILogic::StarAnimation>> BuildStars(RectTransform& body) {
    RectTransform& band = LevelWindowLook::Band(body, "Stars", StarsTop, StarsHeight);
    std::vector<Engine::Ref<UILogic::StarAnimation>> stars;
    for (std::size_t i = 0; i < Slots.size(); ++i) {
        RectTransform& slot = PinnedStar(band, Slots[i], "Star " + std::to_string(i + 1));
        // The socket is on the slot itself and stays visible, so a place is seen before its star
        // appears.
        StarImage(slot, Palette::Track);
        RectTransform& starRect = Look::UiRect::Create(slot, "Shown");
        Look::UiRect::Fill(starRect);
        Engine::Image& star = StarImage(starRect, Palette::DisabledSprite);
        // Zero scale hides the star until its animation pops it in, without switching its object
        // off.
        starRect.SetLocalScale(Vector3(0.0F));
        auto& animation = slot.GetGameObject().AddComponent<UILogic::StarAnimation>();
        animation._starImage = star;
        // The lit and unlit stars use the same sprite; the difference is made by the two colours
        // below.
        animation._activeSprite = std::string(Sprites::Star);
        animation._unactiveSprite = std::string(Sprites::Star);
        animation.activeColor = Engine::Color::White();
        animation.unactiveColor = Palette::DisabledSprite;
        stars.push_back(animation);
    }
    return stars;
}

// The flying copies sit in a layer of their own above the card's content, so they pass over the bar.
void BuildFlyingStars(RectTransform& body, const std::vector<Engine::Ref<UILogic::StarAnimation>>& stars,
                      Engine::Transform& target) {
    RectTransform& band = LevelWindowLook::Band(body, "Flying stars", StarsTop, StarsHeight);
    for (std::size_t i = 0; i < Slots.size(); ++i) {
        RectTransform& rect = PinnedStar(band, Slots[i], "Flying star " + std::to_string(i + 1));
        StarImage(rect, Engine::Color::White());
        // A copy stays out of sight until it is sent on its flight.
        rect.GetGameObject().SetActive(false);
        // The index pairs copy and slot, so stars must be the list from BuildStars, in its order
        // and with an entry for each slot.
        stars[i]->starGO = rect.GetGameObject();
        stars[i]->moveTo = target;
    }
}

// A check and the level's stars: the level was played before with as many stars, so none were added.
Engine::Ref<Engine::Text> BuildNotice(RectTransform& body) {
    // Built inactive in its own band between the stars and the gift, so the layout does not shift
    // when it is shown.
    RectTransform& band = LevelWindowLook::Band(body, "Got all stars", NoticeTop, NoticeHeight);
    std::string text = "<sprite name=\"";
    text.append(Sprites::Check).append("\"> ");
    // The caption holds no words, just four sprite tags, so it needs no translation.
    for (int i = 0; i < 3; ++i) {
        text.append("<sprite name=\"").append(Sprites::Star).append("\">");
    }
    const Engine::Ref<Engine::Text> label = LevelWindowLook::Label(band, text, Look::TextRole::Heading);
    label->GetGameObject().SetName("gotAllStars");
    label->GetGameObject().SetActive(false);
    return label;
}

// The gift box: it sways while closed; opened, its lid jumps, flies off spinning and fades, the box bounces,
// a warm glow swells behind it and confetti bursts out of it.
Engine::Ref<Engine::Animator> BuildGift(RectTransform& body) {
    // The children are made from back to front: glow, box, lid, confetti. Their names are also the
    // paths that the animator's tracks use, so renaming one means changing its tracks too.
    RectTransform& band = LevelWindowLook::Band(body, "Gift band", GiftTop, GiftHeight);
    RectTransform& gift = Look::UiRect::Create(band, "Gift");
    Look::UiRect::Pin(gift, {0.5F, 0.5F}, {0.0F, -20.0F}, {GiftSize, GiftSize});

    RectTransform& glowRect = Look::UiRect::Create(gift, "Glow");
    Look::UiRect::Pin(glowRect, {0.5F, 0.5F}, {0.0F, 20.0F}, {GiftSize, GiftSize});
    auto& glow = glowRect.GetGameObject().AddComponent<Engine::Image>();
    // Half of the side turns the square into a disc.
    glow.cornerRadius = 0.5F * GiftSize;
    // The glow starts with zero alpha in both its fill and its shadow, and at zero scale, and Open
    // raises them together.
    glow.color = Engine::Color::FromHex(0xFFE9A8, 0.0F);
    glow.shadowColor = Engine::Color::FromHex(0xFFC531, 0.0F);
    glow.shadowSoftness = 90.0F;
    glow.raycastTarget = false;
    glowRect.SetLocalScale(Vector3(0.0F));

    RectTransform& boxRect = Look::UiRect::Create(gift, "Box");
    Look::UiRect::Pin(boxRect, {0.5F, 0.0F}, {0.0F, 0.0F}, {0.78F * GiftSize, 0.7F * GiftSize});
    auto& box = boxRect.GetGameObject().AddComponent<Engine::Image>();
    box.sprite = std::string(Sprites::GiftBox);
    box.raycastTarget = false;

    RectTransform& lidRect = Look::UiRect::Create(gift, "Lid");
    // Kept in a variable because the animation needs it again as the lid's resting pose.
    const Engine::Vector2 lidAt{0.0F, 0.62F * GiftSize};
    Look::UiRect::Pin(lidRect, {0.5F, 0.0F}, lidAt, {0.94F * GiftSize, 0.47F * GiftSize});
    auto& lid = lidRect.GetGameObject().AddComponent<Engine::Image>();
    lid.sprite = std::string(Sprites::GiftLid);
    lid.raycastTarget = false;

    RectTransform& confettiRect = Look::UiRect::Create(gift, "Confetti");
    Look::UiRect::Fill(confettiRect);
    auto& confetti = confettiRect.GetGameObject().AddComponent<Tools::UIParticleBurst>();
    confetti.colors = {Palette::Gold, Palette::Badge, Palette::SecondaryTop, Palette::ProgressTop};
    // A single burst of 36 pieces with random speeds and sizes inside the ranges below.
    confetti.burstCount = 36;
    confetti.speedMin = 350.0F;
    confetti.speedMax = 900.0F;
    confetti.sizeMin = 14.0F;
    confetti.sizeMax = 28.0F;
    // Minimum and maximum are equal, so the whole burst leaves from one point, three quarters of
    // the way up the gift.
    confetti.originMin = {0.5F, 0.75F};
    confetti.originMax = {0.5F, 0.75F};
    confetti.seed = 7;
    // Held back until the Open state switches the object on.
    confettiRect.GetGameObject().SetActive(false);

    auto& animator = gift.GetGameObject().AddComponent<Engine::Animator>();
    // Open starts from this pose, the same offset the lid was pinned at, so the lid does not jump
    // on the first frame.
    const Vector3 lidPose{lidAt.x, lidAt.y, 0.0F};
    // The closed gift tilts 4 degrees one way and 4 the other in two seconds. The first and last
    // keys are both zero, which lets the loop close without a jerk.
    animator.AddState("Idle", "Gift-idle")
        .SetLooping(true)
        .AddLocalEulerAngles("", {{0.0F, Vector3(0.0F)},
                                  {0.5F, Vector3{0.0F, 0.0F, -4.0F}},
                                  {1.5F, Vector3{0.0F, 0.0F, 4.0F}},
                                  {2.0F, Vector3(0.0F)}});
    // The setters below are kept by the animator and run after this function has returned, so they
    // capture refs by value and not the local references.
    const Engine::Ref<Engine::Image> lidImage = lid;
    const Engine::Ref<Engine::Image> glowImage = glow;
    const Engine::Ref<Engine::GameObject> confettiObject = confettiRect.GetGameObject();
    // The tracks overlap to make one movement. The lid rattles up to 0.16 seconds, then flies 140
    // right and 300 up by 0.6 while turning 55 degrees, fading from 0.3 on. The box squashes at
    // 0.16, stretches at 0.3 and rests at 0.45. The glow peaks near 0.5 and settles at 0.8, the
    // last key of the state. The single zero key on the gift itself stands it upright, since the
    // trigger can come at any angle of the sway.
    animator.AddState("Open", "Gift-open")
        .AddLocalEulerAngles("", {{0.0F, Vector3(0.0F)}})
        .AddLocalPosition("Lid", {{0.0F, lidPose},
                                  {0.08F, lidPose + Vector3{-10.0F, 20.0F, 0.0F}},
                                  {0.16F, lidPose + Vector3{10.0F, 10.0F, 0.0F}},
                                  {0.6F, lidPose + Vector3{140.0F, 300.0F, 0.0F}}})
        .AddLocalEulerAngles("Lid", {{0.16F, Vector3(0.0F)}, {0.6F, Vector3{0.0F, 0.0F, -55.0F}}})
        .AddColor([lidImage](const Engine::Color& color) { lidImage->color = color; },
                  {{0.3F, Engine::Color::White()}, {0.6F, Engine::Color{1.0F, 1.0F, 1.0F, 0.0F}}}, &lid)
        .AddLocalScale("Box", {{0.0F, Vector3(1.0F)},
                               {0.16F, Vector3{1.12F, 0.88F, 1.0F}},
                               {0.3F, Vector3{0.94F, 1.08F, 1.0F}},
                               {0.45F, Vector3(1.0F)}})
        .AddLocalScale("Glow", {{0.1F, Vector3(0.0F)}, {0.5F, Vector3(1.5F)}, {0.8F, Vector3(1.3F)}})
        .AddColor(
            [glowImage](const Engine::Color& color) {
                // Fill and shadow share the animated alpha, so the halo grows and fades with the
                // disc.
                glowImage->color = color;
                // The same colour that the shadow was built with: FFC531 is about 1.0, 0.77 and
                // 0.19.
                glowImage->shadowColor = Engine::Color{1.0F, 0.77F, 0.19F, color.a};
            },
            {{0.1F, Engine::Color::FromHex(0xFFE9A8, 0.0F)},
             {0.4F, Engine::Color::FromHex(0xFFE9A8, 0.9F)},
             {0.8F, Engine::Color::FromHex(0xFFE9A8, 0.55F)}},
            &glow)
        .AddFloat(
            [confettiObject](const float& burst) {
                // The value climbs from 0 to 1 between 0.14 and 0.15 seconds and passes the
                // threshold halfway, just as the lid starts to fly. A low value does nothing, so
                // this track can switch the confetti on but not off.
                if (burst > 0.5F && confettiObject) {
                    confettiObject->SetActive(true);
                }
            },
            {{0.0F, 0.0F}, {0.14F, 0.0F}, {0.15F, 1.0F}}, &confettiRect.GetGameObject());
    // Open, the glow keeps breathing behind the open box.
    animator.AddState("Opened", "Gift-opened")
        .SetLooping(true)
        .AddLocalScale("Glow", {{0.0F, Vector3(1.3F)}, {0.9F, Vector3(1.42F)}, {1.8F, Vector3(1.3F)}});
    // The trigger's name is the window's own constant, so the window and the gift use the same
    // one.
    animator.AddTransition("Idle", std::string(WinLevelWindow::OpenTrigger), "Open");
    // Opened takes over when Open has run out. Its glow scale begins at 1.3, where Open left it,
    // and the alpha of 0.55 stays, since Opened has no colour track. No transition leads out of
    // Opened, so the gift opens once.
    animator.AddEndTransition("Open", "Opened");
    return animator;
}

// Puts a canvas group and a fade panel on the same object and joins them. The alpha given is the
// state the panel starts in: 1 for the bonus bar, which is visible at once, and 0 for the rewards.
Engine::Ref<Tools::FadePanel> AddFadePanel(RectTransform& rect, float alpha) {
    auto& group = rect.GetGameObject().AddComponent<Engine::CanvasGroup>();
    group.alpha = alpha;
    auto& panel = rect.GetGameObject().AddComponent<Tools::FadePanel>();
    panel.canvasGroup = &group;
    return panel;
}

// The stars-bonus bar: a star at its left end that the level's stars fly into, and the bar with its caption.
void BuildBonusBar(RectTransform& area, WinLevelWindow& window) {
    // The panel fills the bonus band, as the reward panel does, so the two occupy one place and
    // are told apart by their fade.
    RectTransform& panelRect = Look::UiRect::Create(area, "Progress bar panel");
    Look::UiRect::Fill(panelRect);
    window.progressBarPanel = AddFadePanel(panelRect, 1.0F);

    RectTransform& row = Look::UiRect::Create(panelRect, "Bar row");
    Look::UiRect::Pin(row, {0.5F, 0.5F}, {0.0F, 0.0F}, {760.0F, 120.0F});
    const Look::ProgressBarParts bar = Look::ProgressBarBuilder::Create(row, 0.0F, "0/10");
    // Leaves a bar of 700 by 60 inside the row of 760 by 120. The 60 on the left is half of the
    // star's width, so the star overlaps the bar's end.
    Look::UiRect::Fill(*bar.rect, 60.0F, 30.0F, 0.0F, 30.0F);
    bar.label->GetGameObject().SetName("starProgressText");
    window.bonusProgress = bar.fill;
    window.starProgressText = bar.label;

    // Made after the bar, so it is drawn over the bar's end.
    const Look::IconParts star = Look::IconBuilder::Create(row, Sprites::Star);
    Look::UiRect::Pin(*star.rect, {0.0F, 0.5F}, {0.0F, 0.0F}, {120.0F, 120.0F});
    star.rect->GetGameObject().SetName("Bonus star");
    // This is why the slots have to be in window.stars already: with an empty list no star would
    // get a target, and BuildFlyingStars would find none to read.
    for (const auto& slot : window.stars) {
        slot->moveTo = star.rect->GetTransform();
    }
}

// One reward: an icon with its amount beside it. The type tells the factory's items apart, and the
// item starts inactive, so a reward that is not given is not seen.
Engine::Ref<UILogic::StarsRewardHud> RewardItem(RectTransform& row, UILogic::StarsRewardType type,
                                                std::string_view sprite) {
    RectTransform& rect = Look::UiRect::Create(row, std::string("Reward ").append(ToString(type)));
    rect.SetSizeDelta({180.0F, 120.0F});
    const Look::IconParts icon = Look::IconBuilder::Create(rect, sprite);
    Look::UiRect::Pin(*icon.rect, {0.0F, 0.5F}, {0.0F, 0.0F}, {Metrics::IconSize, Metrics::IconSize});
    RectTransform& amountRect = Look::UiRect::Create(rect, "Amount");
    // The amount starts 4 past the icon and takes the rest of the item's width.
    Look::UiRect::Fill(amountRect, Metrics::IconSize + 4.0F, 0.0F, 0.0F, 0.0F);
    // "+0" is the text it is built with; the label is stored in the item for the real amount.
    const Engine::Ref<Engine::Text> amount = Look::LabelBuilder::Create(
        amountRect, "+0", Look::TextRole::Heading, Engine::TextAlignment::MiddleLeft);
    auto& item = rect.GetGameObject().AddComponent<UILogic::StarsRewardHud>();
    item.type = type;
    item.text = amount;
    rect.GetGameObject().SetActive(false);
    return item;
}

// The gift's items in a row, laid out side by side however many are shown, and the double button below.
void BuildRewardPanel(RectTransform& area, WinLevelWindow& window) {
    // Everything about the panel starts switched off, and the factory that holds the reward items
    // lives on the panel's object.
    RectTransform& panelRect = Look::UiRect::Create(area, "Reward panel");
    Look::UiRect::Fill(panelRect);
    window.rewardPanel = AddFadePanel(panelRect, 0.0F);
    // A transparent group could still catch touches over the bonus bar behind it, so input is
    // turned off along with the alpha.
    window.rewardPanel->canvasGroup->interactable = false;
    window.rewardPanel->canvasGroup->blocksRaycasts = false;

    RectTransform& row = Look::UiRect::Create(panelRect, "Rewards");
    Look::UiRect::TopBand(row, 0.0F, 120.0F, 40.0F);
    auto& factory = panelRect.GetGameObject().AddComponent<UILogic::EndLevelRewardFactory>();
    using UILogic::StarsRewardType;
    // The order sets the places from left to right and the order of the factory's list.
    const std::array items{std::pair{StarsRewardType::Coins, Sprites::Coin},
                           std::pair{StarsRewardType::Undo, Sprites::BoosterUndo},
                           std::pair{StarsRewardType::Hint, Sprites::BoosterAutoCollect},
                           std::pair{StarsRewardType::Shuffle, Sprites::BoosterShuffle}};
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto item = RewardItem(row, items[i].first, items[i].second);
        // The cast holds because RewardItem makes its object through UiRect::Create, which gives
        // it a rect.
        auto& rect = static_cast<RectTransform&>(item->GetTransform());
        // Each item is anchored in the middle of its share of the row: with four items at 0.125,
        // 0.375, 0.625 and 0.875 of the width.
        Look::UiRect::Pin(rect, {(static_cast<float>(i) + 0.5F) / static_cast<float>(items.size()), 0.5F},
                          {0.0F, 0.0F}, rect.SizeDelta());
        factory.rewards.push_back(item);
    }
    window.factory = factory;

    // Kept inside the panel, so it fades and hides together with the rewards.
    const Look::ButtonParts twice =
        LevelWindowLook::DoubleButton(panelRect, "getDouble", Metrics::ButtonWidth);
    Look::UiRect::Pin(*twice.rect, {0.5F, 0.0F}, {0.0F, 10.0F}, twice.rect->SizeDelta());
    // Not pressable until the panel has faded in with the gift the button pays again.
    twice.button->SetInteractable(false);
    window.getDouble = LevelWindowLook::GameButton(twice);
    // Done last, when the children are in place; the panel has to be activated before its fade can
    // be seen.
    panelRect.GetGameObject().SetActive(false);
}

// Bursts at random points of the upper half, one after another, for a few seconds.
void BuildFireworks(RectTransform& root, WinLevelWindow& window) {
    // A child of the root and not of the card, so the bursts spread over the window's full area.
    RectTransform& rect = Look::UiRect::Create(root, "Fireworks");
    Look::UiRect::Fill(rect);
    auto& fireworks = rect.GetGameObject().AddComponent<Tools::UIParticleBurst>();
    fireworks.colors = {Palette::Gold, Palette::Badge, Palette::SecondaryTop, Palette::ProgressTop,
                        Palette::AccentTop};
    // One burst is 30 pieces. With a burst each 0.45 seconds for 3.6 seconds there is time for
    // about eight, and since a piece lives 1.3 seconds, up to three bursts are seen at once.
    fireworks.burstCount = 30;
    fireworks.speedMin = 250.0F;
    fireworks.speedMax = 620.0F;
    fireworks.sizeMin = 16.0F;
    fireworks.sizeMax = 30.0F;
    fireworks.lifetime = 1.3F;
    fireworks.gravity = 420.0F;
    fireworks.repeatInterval = 0.45F;
    fireworks.runTime = 3.6F;
    // Fractions of the window: each burst starts between 15 and 85 percent of the width and
    // between 66 and 92 percent of the height, clear of the edges.
    fireworks.originMin = {0.15F, 0.66F};
    fireworks.originMax = {0.85F, 0.92F};
    fireworks.seed = 11;
    // Inactive until the window wants its fireworks; the object is handed over for that.
    rect.GetGameObject().SetActive(false);
    window.fireworks = rect.GetGameObject();
}

// Puts the window together on its root. The component comes before the parts because the builders
// below write into its fields.
void BuildWinLevelWindow(Engine::GameObject& root) {
    const Look::CardParts card = LevelWindowLook::Frame(root, "winWindowTitle", CardSize);
    RectTransform& body = *card.body;
    auto& window = root.AddComponent<WinLevelWindow>();
    // No close button is passed, so the card is left through the buttons it carries.
    window.SetUp(UIManagement::UIWindows::Animations::AnimationId::FadeAndScale, false, nullptr);
    window.reloader = root.AddComponent<GameLogic::ReloadScene>();

    // Has to stay ahead of BuildBonusBar, which goes through this list.
    window.stars = BuildStars(body);
    window.gotAllStars = BuildNotice(body);
    window.animator = BuildGift(body);
    // One band for both the bar and the rewards, which are built into it one after the other.
    RectTransform& bonus = LevelWindowLook::Band(body, "Bonus", BonusTop, BonusHeight);
    BuildBonusBar(bonus, window);
    BuildRewardPanel(bonus, window);
    // Reads the target that BuildBonusBar gave to the first slot, the same for the others, and
    // therefore comes after it. Being later than the bonus band also puts the flying copies above
    // the bar.
    BuildFlyingStars(body, window.stars, window.stars.front()->moveTo.Value());

    // Wide enough for the longer name of the button ("Следующий уровень") at the label's size.
    const Look::ButtonParts next = LevelWindowLook::NamedButton(body, "nextLevel", Look::ButtonKind::Primary,
                                                                "winWindowNextLevel", {}, NextLevelWidth);
    // Pinned to the bottom middle of the body, below the last band, at the size the builder gave
    // it.
    Look::UiRect::Pin(*next.rect, {0.5F, 0.0F}, {0.0F, 0.0F}, next.rect->SizeDelta());
    window.nextLevel = LevelWindowLook::GameButton(next);
    window.buttonText = next.label;
    // Built last, so the fireworks are drawn over the card. The cast needs the root's transform to
    // be a RectTransform.
    BuildFireworks(static_cast<RectTransform&>(root.GetTransform()), window);
}

} // namespace

// Registers the builder under Path and then loads the template by that same path, so the two steps
// cannot be swapped. Of names WinLevelWindow, the component that the builder adds to the root.
UIManagement::UIWindows::Factory::WindowTemplate RegisterWinLevelWindow(Engine::ResourceStore& resources) {
    resources.RegisterTemplate(Path, BuildWinLevelWindow);
    return UIManagement::UIWindows::Factory::WindowTemplate::Of<WinLevelWindow>(
        Engine::Resources::Load<Engine::Template>(Path));
}

} // namespace Content::Windows
