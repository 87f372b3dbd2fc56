/*
 * Builds the buy buttons that shop screens place in their own layouts. AdvertButton and PackButton
 * each make a look with its caption and size, then pass the parts to Attach, which names the
 * object and wires a ProductButton to them. What a press does is left to that component.
 */
#include "game/Content/Windows/ShopLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Content/Look/ButtonBuilder.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/LookSprites.h"
#include "game/Content/Look/UiRect.h"
#include "game/Localization/Variables.h"
#include "game/Services/ShopServices/ShopService.h"
#include "game/Tools/Buttons/ProductButton.h"

#include <string>

namespace Content::Windows::ShopLook {

namespace {

namespace Metrics = Look::LookMetrics;

// Fixed, unlike the advert button's size, to hold a caption of two lines.
constexpr Engine::Vector2 PackSize{300.0F, 200.0F};

// The name is the object's name, by which the button is known; the parts all belong to the same
// button object.
Engine::Ref<Tools::Buttons::ProductButton> Attach(const Look::ButtonParts& parts, std::string_view name) {
    parts.rect->GetGameObject().SetName(std::string(name));
    auto& button = parts.rect->GetGameObject().AddComponent<Tools::Buttons::ProductButton>();
    // Set here rather than found when it wakes: a button in a hidden tab is wired before it first shows.
    button.button = parts.button.Get();
    // One label serves as both the button's text and its price, so writing either changes the same
    // caption. A look built without a label turns withText off.
    button.canvasGroup = parts.canvasGroup.Get();
    button.buttonText = parts.label.Get();
    button.withText = static_cast<bool>(parts.label);
    button.priceText = parts.label.Get();
    return button;
}

} // namespace

Engine::Ref<Tools::Buttons::ProductButton> AdvertButton(Engine::RectTransform& parent,
                                                        std::string_view name) {
    const Look::ButtonParts parts =
        Look::ButtonBuilder::Create(parent, Look::ButtonKind::Primary,
                                    Localization::Variables::ReplaceAndLocalize(
                                        "freeCoinsWindowButton", Localization::Variables::Sprites::AdGreen));
    // 60 wider than a standard button. No place is set, so the button stays where the builder puts
    // it.
    parts.rect->SetSizeDelta({Metrics::ButtonWidth + 60.0F, Metrics::ButtonHeight});
    return Attach(parts, name);
}

Engine::Ref<Tools::Buttons::ProductButton> PackButton(Engine::RectTransform& parent, std::string_view name,
                                                      std::string_view product, Engine::Vector2 offset) {
    // The product must be one that Find knows, because its count and price are read straight away.
    // It feeds just the caption: Attach is given the name, not the product.
    const auto* pack = Services::ShopServices::ShopService::Find(product);
    // A pack of 3 for 100 coins reads "x3", then on the second line the coin sprite followed by
    // 100.
    std::string text = "x";
    text.append(std::to_string(pack->count))
        .append("\n<sprite name=\"")
        .append(Look::LookSprites::BalanceCoin)
        .append("\">")
        .append(std::to_string(pack->price));
    const Look::ButtonParts parts = Look::ButtonBuilder::Create(parent, Look::ButtonKind::Accent, text);
    // Anchored to the right middle of parent, so a negative x in offset moves the button inwards.
    Look::UiRect::Pin(*parts.rect, {1.0F, 0.5F}, offset, PackSize);
    return Attach(parts, name);
}

} // namespace Content::Windows::ShopLook
