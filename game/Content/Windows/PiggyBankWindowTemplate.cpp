/*
 * Builds the piggy bank window and registers it as a template under Path. Build stacks fixed bands
 * down the card's body: the piggy, the explaining text, the pay and the fill bar, with the break
 * button at the bottom. BuildPiggy also creates the two animations and returns their animator,
 * which the window keeps together with the bar's fill, its label and the buttons. The coins are
 * switched on by a curve of the opening animation, so picture and burst share one timeline.
 */
#include "game/Content/Windows/PiggyBankWindowTemplate.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Content/Look/ButtonBuilder.h"
#include "game/Content/Look/IconBuilder.h"
#include "game/Content/Look/LabelBuilder.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/LookPalette.h"
#include "game/Content/Look/LookSprites.h"
#include "game/Content/Look/ProgressBarBuilder.h"
#include "game/Content/Look/UiRect.h"
#include "game/Content/Windows/LevelWindowLook.h"
#include "game/Localization/UILocalization.h"
#include "game/Services/PiggyBank/PiggyBankService.h"
#include "game/Tools/UIParticleBurst.h"
#include "game/UIManagement/GameWindows/PiggyBankWindow.h"

#include <string>

namespace Content::Windows {

namespace {

using Engine::RectTransform;
using Engine::Vector3;
using Look::UiRect;
using UIManagement::GameWindows::PiggyBankWindow;
namespace Metrics = Look::LookMetrics;
namespace Palette = Look::LookPalette;
namespace Sprites = Look::LookSprites;

constexpr const char* Path = "UIManagement/Windows/PiggyBankWindow";
constexpr Engine::Vector2 CardSize{920.0F, 1180.0F};
// Bands of the card's body, from its top.
constexpr float PiggyTop = 0.0F;
// The bands are placed by hand and must not overlap: the piggy covers 0 to 400, the text 410 to
// 580, the pay 590 to 700 and the bar 730 to 820. When one height changes, the tops below it have
// to be moved as well.
constexpr float PiggyHeight = 400.0F;
constexpr float TextTop = 410.0F;
constexpr float TextHeight = 170.0F;
constexpr float PayTop = 590.0F;
constexpr float PayHeight = 110.0F;
constexpr float BarTop = 730.0F;
constexpr float BarHeight = 90.0F;
constexpr float PiggySize = 360.0F;

// The piggy with the coins that burst out of it when it breaks, and its animations: "Piggy_idle" bobs and
// breathes; "Piggy_opened" shakes it, swells it and bursts it open in a shower of coins.
Engine::Ref<Engine::Animator> BuildPiggy(RectTransform& body) {
    RectTransform& band = LevelWindowLook::Band(body, "Piggy band", PiggyTop, PiggyHeight);
    // The stage carries the animator and is the parent of both the piggy and the coins, so the
    // animations move the piggy without touching the band's own place in the card.
    RectTransform& stage = UiRect::Create(band, "Stage");
    UiRect::Fill(stage);

    // The animations find this child by the name "Piggy", so renaming it here means renaming it in
    // each curve below.
    RectTransform& piggyRect = UiRect::Create(stage, "Piggy");
    UiRect::Pin(piggyRect, {0.5F, 0.5F}, {0.0F, 0.0F}, {PiggySize, PiggySize});
    // A centred pivot makes the piggy shake and swell around its middle.
    piggyRect.SetPivot({0.5F, 0.5F});
    auto& piggy = piggyRect.GetGameObject().AddComponent<Engine::Image>();
    piggy.sprite = std::string(Sprites::Piggy);
    piggy.preserveAspect = true;
    // The picture takes no pointer input, so it cannot catch a press meant for something else.
    piggy.raycastTarget = false;

    // Created after the piggy, so the coins are drawn in front of it.
    RectTransform& coinsRect = UiRect::Create(stage, "Coins");
    UiRect::Fill(coinsRect);
    auto& coins = coinsRect.GetGameObject().AddComponent<Tools::UIParticleBurst>();
    coins.sprite = std::string(Sprites::Coin);
    coins.burstCount = 30;
    coins.speedMin = 450.0F;
    coins.speedMax = 1000.0F;
    coins.sizeMin = 46.0F;
    coins.sizeMax = 72.0F;
    coins.lifetime = 1.4F;
    // Both corners of the origin are the same point, so all coins start from one spot slightly
    // above the middle of the stage.
    coins.originMin = {0.5F, 0.55F};
    coins.originMax = {0.5F, 0.55F};
    coins.seed = 15;
    // The burst stays off until the opening animation switches it on, otherwise coins could fly as
    // soon as the window appears.
    coinsRect.GetGameObject().SetActive(false);

    auto& animator = stage.GetGameObject().AddComponent<Engine::Animator>();
    const Vector3 one(1.0F);
    // The idle pose peaks at 0.5 seconds, 16 units up, 4 percent wider and 3 percent flatter, and
    // is back at its start at 1 second, so a repeat joins without a jump.
    animator
        .AddState(std::string(PiggyBankWindow::IdleAnimation), std::string(PiggyBankWindow::IdleAnimation))
        .AddLocalPosition("Piggy",
                          {{0.0F, Vector3(0.0F)}, {0.5F, Vector3{0.0F, 16.0F, 0.0F}}, {1.0F, Vector3(0.0F)}})
        .AddLocalScale("Piggy", {{0.0F, one}, {0.5F, Vector3{1.04F, 0.97F, 1.0F}}, {1.0F, one}});
    // The callback below is kept by the animator after this function returns, so it captures this
    // reference by value.
    const Engine::Ref<Engine::GameObject> burst = coinsRect.GetGameObject();
    // The single position key at 0 clears whatever height the idle bob had reached. The piggy then
    // tilts 10 degrees each way until 0.4 seconds while growing to 1.12, jumps to 1.3 at 0.5,
    // shrinks to 0.85 at 0.62 and settles at its normal size at 0.9.
    animator
        .AddState(std::string(PiggyBankWindow::OpenedAnimation),
                  std::string(PiggyBankWindow::OpenedAnimation))
        .AddLocalPosition("Piggy", {{0.0F, Vector3(0.0F)}})
        .AddLocalEulerAngles("Piggy", {{0.0F, Vector3(0.0F)},
                                       {0.08F, Vector3{0.0F, 0.0F, 10.0F}},
                                       {0.16F, Vector3{0.0F, 0.0F, -10.0F}},
                                       {0.24F, Vector3{0.0F, 0.0F, 10.0F}},
                                       {0.32F, Vector3{0.0F, 0.0F, -10.0F}},
                                       {0.4F, Vector3(0.0F)}})
        .AddLocalScale("Piggy", {{0.0F, one},
                                 {0.4F, Vector3(1.12F)},
                                 {0.5F, Vector3(1.3F)},
                                 {0.62F, Vector3(0.85F)},
                                 {0.9F, one}})
        .AddFloat(
            [burst](const float& value) {
                // The reference is tested first because the coins' object may be gone when the
                // curve is played.
                if (burst) {
                    // The curve is 0 until 0.49 seconds and 1 from 0.5, so the coins appear just
                    // as the piggy is at its largest. As it begins at 0, playing the animation
                    // again hides them first.
                    burst->SetActive(value > 0.5F);
                }
            },
            {{0.0F, 0.0F}, {0.49F, 0.0F}, {0.5F, 1.0F}, {1.8F, 1.0F}}, &coinsRect.GetGameObject());
    return animator;
}

Engine::Ref<Engine::Text> Localized(RectTransform& parent, const char* key, Look::TextRole role) {
    const Engine::Ref<Engine::Text> text = Look::LabelBuilder::Create(parent, "", role);
    // The label is created empty and carries only its key; the words are left to the localization
    // component.
    text->GetGameObject().AddComponent<Localization::UILocalization>().Key = key;
    return text;
}

// What a full bank pays: its coins, all of them, to the player's coins.
void BuildPay(RectTransform& body) {
    RectTransform& band = LevelWindowLook::Band(body, "Pays", PayTop, PayHeight);
    RectTransform& pill = UiRect::Create(band, "Full bank");
    UiRect::Pin(pill, {0.5F, 0.5F}, {0.0F, 0.0F}, {420.0F, PayHeight});
    auto& image = pill.GetGameObject().AddComponent<Engine::Image>();
    image.color = Palette::Row;
    // Half of the height, 55, rounds the ends completely and gives the pill its shape.
    image.cornerRadius = 0.5F * PayHeight;
    image.outlineWidth = Metrics::BadgeOutlineWidth;
    image.outlineColor = Palette::RowOutline;
    image.raycastTarget = false;
    // The coin is an inline sprite tag within the text, so icon and number are laid out as one
    // line. The number is read from the service's capacity and follows it when that changes.
    std::string text = "<sprite name=\"";
    text.append(Sprites::Coin)
        .append("\"> ")
        .append(std::to_string(Services::PiggyBank::PiggyBankService::Capacity));
    const Engine::Ref<Engine::Text> label = Look::LabelBuilder::Create(pill, text, Look::TextRole::Title);
    label->GetGameObject().SetName("Pays");
}

void Build(Engine::GameObject& root) {
    const Look::CardParts card = LevelWindowLook::Frame(root, "piggyBankWindowTitle", CardSize);
    RectTransform& body = *card.body;
    auto& window = root.AddComponent<PiggyBankWindow>();

    const Look::ButtonParts close = Look::ButtonBuilder::Close(*card.rect);
    close.rect->GetGameObject().SetName("CloseButton");
    UiRect::Pin(*close.rect, {1.0F, 1.0F}, {-28.0F, -28.0F}, close.rect->SizeDelta());
    window.SetUp(UIManagement::UIWindows::Animations::AnimationId::FadeAndScale, true, close.button.Get());

    window.animator = BuildPiggy(body);
    RectTransform& textBand = LevelWindowLook::Band(body, "Text", TextTop, TextHeight);
    Localized(textBand, "piggyBankWindowText", Look::TextRole::Body);
    BuildPay(body);

    RectTransform& barBand = LevelWindowLook::Band(body, "Bar", BarTop, BarHeight);
    // The bar starts empty with a literal text. The window gets the fill and the label separately
    // below, so that it can update both.
    const Look::ProgressBarParts bar = Look::ProgressBarBuilder::Create(barBand, 0.0F, "0/1500");
    UiRect::Fill(*bar.rect, 40.0F, 10.0F, 40.0F, 10.0F);
    bar.fill->color = Palette::AccentBottom;
    bar.fill->gradientTop = Palette::Gold;
    bar.label->GetGameObject().SetName("text");
    bar.label->fontSize = Metrics::BodySize;
    bar.label->maxSize = Metrics::BodySize;
    window.progressBar = bar.fill;
    window.text = bar.label;

    const Look::ButtonParts open = LevelWindowLook::NamedButton(
        body, "openButton", Look::ButtonKind::Primary, "piggyBankWindowBreak", {}, Metrics::ButtonWidth);
    // Pinned to the bottom of the body, apart from the bands above, which are measured from the
    // top. The width given to NamedButton is kept.
    UiRect::Pin(*open.rect, {0.5F, 0.0F}, {0.0F, 0.0F}, open.rect->SizeDelta());
    window.openButton = LevelWindowLook::GameButton(open);
}

} // namespace

UIManagement::UIWindows::Factory::WindowTemplate RegisterPiggyBankWindow(Engine::ResourceStore& resources) {
    resources.RegisterTemplate(Path, Build);
    return UIManagement::UIWindows::Factory::WindowTemplate::Of<PiggyBankWindow>(
        Engine::Resources::Load<Engine::Template>(Path));
}

} // namespace Content::Windows
