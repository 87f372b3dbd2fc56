/*
 * Builds the piggy bank button on top of a stock round button: a coin, a label pill and an
 * animator are added to it and wired into a UILogic::PiggyBankButton on the same object. The
 * animator's tracks reach the children by name, so "Coin", set here, and "Face", set in
 * ButtonBuilder, must match the names in the tracks. The caller gets the component back as a
 * CustomButton.
 */
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Content/Lobby/LobbyWidgets.h"
#include "game/Content/Look/ButtonBuilder.h"
#include "game/Content/Look/IconBuilder.h"
#include "game/Content/Look/LabelBuilder.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/LookPalette.h"
#include "game/Content/Look/LookSprites.h"
#include "game/Content/Look/UiRect.h"
#include "game/UILogic/PiggyBank/PiggyBankButton.h"

#include <string>

namespace Content::Lobby {

namespace {

using Engine::Vector3;
namespace Metrics = Look::LookMetrics;
namespace Palette = Look::LookPalette;

constexpr float LabelHeight = 0.36F * Metrics::CloseButtonSize;
constexpr float CoinSize = 0.4F * Metrics::CloseButtonSize;

// The content on a gold pill across the piggy's feet.
Engine::Ref<Engine::Text> BuildLabel(Engine::RectTransform& button) {
    Engine::RectTransform& pill = Look::UiRect::Create(button, "Content");
    // With the 116-unit button size the pill is 127.6 wide and 41.76 high, and it is shifted about
    // 12.5 down from the button's bottom edge.
    Look::UiRect::Pin(pill, {0.5F, 0.0F}, {0.0F, -0.3F * LabelHeight},
                      {1.1F * Metrics::CloseButtonSize, LabelHeight});
    auto& image = pill.GetGameObject().AddComponent<Engine::Image>();
    image.color = Palette::AccentBottom;
    image.gradientTop = Palette::Gold;
    image.cornerRadius = 0.5F * LabelHeight;
    image.outlineWidth = Metrics::BadgeOutlineWidth;
    image.outlineColor = Palette::BadgeOutline;
    // The label on the pill takes no presses either, so where they cover the button a tap still
    // reaches its touch area.
    image.raycastTarget = false;
    const Engine::Ref<Engine::Text> label = Look::LabelBuilder::Create(pill, "0", Look::TextRole::Badge);
    label->GetGameObject().SetName("Amount");
    return label;
}

// A coin over the piggy's back, shown only while it drops into the slot.
void BuildCoin(Engine::RectTransform& button) {
    const Look::IconParts coin = Look::IconBuilder::Create(button, Look::LookSprites::Coin);
    // The "Coin" tracks look for this name; IconBuilder names the object "Icon " plus the sprite.
    coin.rect->GetGameObject().SetName("Coin");
    Look::UiRect::Pin(*coin.rect, {0.5F, 1.0F}, {0.0F, 0.0F}, {CoinSize, CoinSize});
    // The centred pivot makes the coin shrink about its middle. Zero scale hides it at rest, and
    // the coin animation ends at zero again.
    coin.rect->SetPivot({0.5F, 0.5F});
    coin.rect->SetLocalScale(Vector3(0.0F));
}

// "Piggy-small-idle": a wiggle; "Piggy_coin": a coin drops into the slot and the piggy jumps for joy.
void BuildAnimator(Engine::GameObject& button) {
    // The tracks turn and scale the face but never move it, because ButtonLook sets its offsets to
    // show a press.
    auto& animator = button.AddComponent<Engine::Animator>();
    const Vector3 one(1.0F);
    animator
        .AddState(std::string(UILogic::PiggyBankButton::IdleAnimation),
                  std::string(UILogic::PiggyBankButton::IdleAnimation))
        .AddLocalEulerAngles("Face", {{0.0F, Vector3(0.0F)},
                                      {0.12F, Vector3{0.0F, 0.0F, 8.0F}},
                                      {0.36F, Vector3{0.0F, 0.0F, -8.0F}},
                                      {0.54F, Vector3{0.0F, 0.0F, 4.0F}},
                                      {0.7F, Vector3(0.0F)}});
    // Half of 116 is 58, so the coin falls from 104.4 to 48.72 by time 0.3. It shrinks away
    // between 0.25 and 0.35, as it lands; the face squashes at 0.4, stretches at 0.52 and is back
    // at rest by 0.65.
    const float top = 0.5F * Metrics::CloseButtonSize;
    animator
        .AddState(std::string(UILogic::PiggyBankButton::CoinAnimation),
                  std::string(UILogic::PiggyBankButton::CoinAnimation))
        .AddLocalPosition("Coin", {{0.0F, Vector3{0.0F, top + CoinSize, 0.0F}},
                                   {0.3F, Vector3{0.0F, top - 0.2F * CoinSize, 0.0F}}})
        .AddLocalScale("Coin", {{0.0F, one}, {0.25F, one}, {0.35F, Vector3(0.0F)}})
        .AddLocalScale("Face", {{0.0F, one},
                                {0.3F, one},
                                {0.4F, Vector3{1.18F, 0.86F, 1.0F}},
                                {0.52F, Vector3{0.92F, 1.1F, 1.0F}},
                                {0.65F, one}});
}

} // namespace

Engine::Ref<Tools::Buttons::CustomButton> BuildPiggyBankButton(Engine::RectTransform& parent) {
    const Look::ButtonParts parts =
        Look::ButtonBuilder::Round(parent, Look::LookSprites::Piggy, Look::LookPalette::AccentLip);
    // Round builds a fixed 116-unit square; this stretches it over the caller's rect.
    Look::UiRect::Fill(*parts.rect);
    Engine::GameObject& object = parts.rect->GetGameObject();
    object.SetName("piggyBank");
    BuildCoin(*parts.rect);
    auto& button = object.AddComponent<UILogic::PiggyBankButton>();
    button.button = parts.button.Get();
    button.canvasGroup = parts.canvasGroup.Get();
    button.buttonText = BuildLabel(*parts.rect).Get();
    button.withText = true;
    // This adds the Animator that the next line looks up, so it has to run first.
    BuildAnimator(object);
    button.animator = object.GetComponent<Engine::Animator>();
    return button;
}

} // namespace Content::Lobby
