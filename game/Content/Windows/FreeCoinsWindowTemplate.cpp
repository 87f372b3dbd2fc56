/*
 * Builds the card that offers free coins and registers the builder as a template under its path.
 * The body is filled from the top with an emblem, a text and the advert button, while the close
 * button hangs on the card itself. The window component keeps the close button through SetUp and
 * the advert button as a field.
 */
#include "game/Content/Windows/FreeCoinsWindowTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Content/Look/ButtonBuilder.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/LookSprites.h"
#include "game/Content/Look/UiRect.h"
#include "game/Content/Windows/LevelWindowLook.h"
#include "game/Content/Windows/ShopLook.h"
#include "game/Localization/UILocalization.h"
#include "game/UIManagement/GameWindows/FreeCoinsWindow.h"

namespace Content::Windows {

namespace {

using Engine::RectTransform;
using Look::UiRect;
using UIManagement::GameWindows::FreeCoinsWindow;

constexpr const char* Path = "UIManagement/Windows/FreeCoinsWindow";
constexpr Engine::Vector2 CardSize{880.0F, 900.0F};

void Build(Engine::GameObject& root) {
    const Look::CardParts card = LevelWindowLook::Frame(root, "freeCoinsWindowTitle", CardSize);
    RectTransform& body = *card.body;
    auto& window = root.AddComponent<FreeCoinsWindow>();

    // Made on the card's rect and not on its body, so the offset of 28 units counts from the
    // card's own corner.
    const Look::ButtonParts close = Look::ButtonBuilder::Close(*card.rect);
    close.rect->GetGameObject().SetName("CloseButton");
    UiRect::Pin(*close.rect, {1.0F, 1.0F}, {-28.0F, -28.0F}, close.rect->SizeDelta());
    // SetUp takes the close button, so it has to follow the button's creation.
    window.SetUp(UIManagement::UIWindows::Animations::AnimationId::FadeAndScale, true, close.button.Get());

    LevelWindowLook::Emblem(body, 0.0F, 320.0F, Look::LookSprites::Coin);
    RectTransform& text = LevelWindowLook::Band(body, "Text", 340.0F, 160.0F);
    // Created empty and given a key instead of a string: the UILocalization component supplies the
    // text.
    LevelWindowLook::Label(text, "", Look::TextRole::Body)
        ->GetGameObject()
        .AddComponent<Localization::UILocalization>()
        .Key = "freeCoinsWindowText";
    // The emblem ends at 320 and the text runs from 340 to 500, which leaves 40 units above the
    // button.
    RectTransform& band = LevelWindowLook::Band(body, "Get", 540.0F, Look::LookMetrics::ButtonHeight);
    window.getCoins = ShopLook::AdvertButton(band, "getCoins");
}

} // namespace

UIManagement::UIWindows::Factory::WindowTemplate RegisterFreeCoinsWindow(Engine::ResourceStore& resources) {
    resources.RegisterTemplate(Path, Build);
    return UIManagement::UIWindows::Factory::WindowTemplate::Of<FreeCoinsWindow>(
        Engine::Resources::Load<Engine::Template>(Path));
}

} // namespace Content::Windows
