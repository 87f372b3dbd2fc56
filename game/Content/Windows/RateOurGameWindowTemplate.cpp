/*
 * Builds the window that asks the player for a rating and registers it as a template under Path.
 * Build stacks three rows, a star, the request and the rate button, and then fits the card's
 * height to them. The title, the request and the button's label are each tied to their key through
 * LocalizedLook::Follow, and the window component receives the close and rate buttons.
 */
#include "game/Content/Windows/RateOurGameWindowTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/LookSprites.h"
#include "game/Content/Look/UiRect.h"
#include "game/Content/Windows/LevelWindowLook.h"
#include "game/Content/Windows/LocalizedLook.h"
#include "game/Localization/StringExtension.h"
#include "game/UIManagement/GameWindows/RateOurGameWindow.h"

namespace Content::Windows {

namespace {

using Engine::RectTransform;
using Look::UiRect;
using UIManagement::GameWindows::RateOurGameWindow;
namespace Metrics = Look::LookMetrics;

constexpr const char* Path = "UIManagement/Windows/RateOurGameWindow";
// The card's height follows its rows (CardFit): only its width is fixed.
constexpr Engine::Vector2 CardSize{880.0F, 820.0F};
// Narrower than the card's 880, so the button stands clear of both edges.
constexpr float ButtonWidth = 460.0F;
constexpr float EmblemSize = 220.0F;
// Three lines of the body text: the longest language's request takes them.
constexpr float TextHeight = 170.0F;

void Build(Engine::GameObject& root) {
    const Look::CardParts card = LevelWindowLook::Frame(root, "rateUsWindowTitle", CardSize);
    // Frame has already been given the same key for the title; this call ties the finished label
    // to it, and the two keys must stay the same.
    LocalizedLook::Follow(card.title, "rateUsWindowTitle");
    // Nothing sits under the rows in this window, so no room is reserved below them.
    RectTransform& rows = LevelWindowLook::StackedRows(card, Metrics::Gap, 0.0F);
    auto& window = root.AddComponent<RateOurGameWindow>();
    // The close button belongs to the card and not to the rows, so it takes no part in the stack
    // or in the fitted height.
    const Look::ButtonParts close = Look::ButtonBuilder::Close(*card.rect);
    close.rect->GetGameObject().SetName("CloseButton");
    UiRect::Pin(*close.rect, {1.0F, 1.0F}, {-28.0F, -28.0F}, close.rect->SizeDelta());
    window.SetUp(UIManagement::UIWindows::Animations::AnimationId::FadeAndScale, true, close.button.Get());

    LevelWindowLook::Emblem(rows, 0.0F, EmblemSize, Look::LookSprites::Star);
    RectTransform& textBand = LevelWindowLook::Band(rows, "Text", 0.0F, TextHeight);
    // The label starts with the current translation, and the next call ties it to the same key.
    const Engine::Ref<Engine::Text> text = LevelWindowLook::Label(
        textBand, Localization::StringExtension::Translate("rateUsWindowText"), Look::TextRole::Body);
    LocalizedLook::Follow(text, "rateUsWindowText");

    RectTransform& buttonBand = LevelWindowLook::Band(rows, "Rate", 0.0F, Metrics::ButtonHeight);
    const Look::ButtonParts rate =
        LevelWindowLook::NamedButton(buttonBand, "rateUs", Look::ButtonKind::Primary, "rateUsWindowButton",
                                     Look::LookSprites::Star, ButtonWidth);
    // Centres the button in its band, keeping the size it was created with.
    UiRect::Pin(*rate.rect, {0.5F, 0.5F}, {0.0F, 0.0F}, rate.rect->SizeDelta());
    LocalizedLook::Follow(rate.label, "rateUsWindowButton");
    window.rateUs = LevelWindowLook::GameButton(rate);
    // Comes last because the height depends on the three rows above, and it replaces the 820 in
    // CardSize.
    LevelWindowLook::FitToRows(card);
}

} // namespace

UIManagement::UIWindows::Factory::WindowTemplate RegisterRateOurGameWindow(Engine::ResourceStore& resources) {
    resources.RegisterTemplate(Path, Build);
    return UIManagement::UIWindows::Factory::WindowTemplate::Of<RateOurGameWindow>(
        Engine::Resources::Load<Engine::Template>(Path));
}

} // namespace Content::Windows
