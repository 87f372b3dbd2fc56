/*
 * Builds the window that shows a level's new items and wraps it as a template for NewItemsWindow.
 * The template is made directly from the builder function, without a resource store. The builder
 * sizes the card from the rows of places and the play button, creates the places as children of
 * one StandPlaces layout, and hands them to the window as its folders together with the button.
 */
#include "game/Content/Windows/NewItemsWindowTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Content/Look/ButtonBuilder.h"
#include "game/Content/Look/CardBuilder.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/UiRect.h"
#include "game/Content/Windows/StandPlaces.h"
#include "game/Factory/HolderFactory.h"
#include "game/Localization/StringExtension.h"
#include "game/Localization/UILocalization.h"
#include "game/Tools/Buttons/CustomButton.h"
#include "game/UIManagement/GameWindows/NewItemsWindow.h"

#include <memory>
#include <string>

namespace Content::Windows {

namespace {

using UIManagement::GameWindows::NewItemsWindow;
namespace Metrics = Look::LookMetrics;

constexpr float CardWidth = 940.0F;
// Three places take 840 of the card's 940, and a fourth would need 1120. With two rows that makes
// room for six.
constexpr float PlaceWidth = 280.0F;
constexpr float PlaceHeight = 300.0F;
constexpr std::size_t PlaceRows = 2;

// Stores the key on a localization component beside the text, so the label keeps its key and not
// just the words it was created with.
void Localize(Engine::Text& text, std::string key) {
    text.GetGameObject().AddComponent<Localization::UILocalization>().Key = std::move(key);
}

// A place of a stand; the stand itself is the plate its item turns on.
Engine::RectTransform& Place(Engine::RectTransform& places, std::size_t index) {
    return Look::UiRect::Create(places, "Place" + std::to_string(index));
}

void BuildNewItemsWindow(Engine::GameObject& root) {
    auto& screen = root.AddComponent<Engine::RectTransform>();
    screen.Stretch();

    // Two rows of 300 make 600. The gap and the button's height are added to get the body, and
    // HeightFor turns that into the height of the whole card.
    const float placesHeight = PlaceHeight * static_cast<float>(PlaceRows);
    const float bodyHeight = placesHeight + Metrics::Gap + Metrics::ButtonHeight;
    const Look::CardParts card =
        Look::CardBuilder::Create(screen, Localization::StringExtension::Translate("newItemsWindowTitle"));
    Look::UiRect::Pin(*card.rect, {0.5F, 0.5F}, {0.0F, 0.0F},
                      {CardWidth, Look::CardBuilder::HeightFor(bodyHeight)});
    Localize(*card.title, "newItemsWindowTitle");

    Engine::RectTransform& places = Look::UiRect::Create(*card.body, "Places");
    // The inset leaves a strip at the bottom of the body for the play button and the gap above it,
    // so the places cannot cover it.
    Look::UiRect::Fill(places, 0.0F, Metrics::ButtonHeight + Metrics::Gap, 0.0F, 0.0F);
    auto& layout = places.GetGameObject().AddComponent<StandPlaces>();
    layout.placeWidth = PlaceWidth;
    layout.placeHeight = PlaceHeight;

    auto& window = root.AddComponent<NewItemsWindow>();
    // The holder factory's constant sets how many folders the window gets. PlaceRows is a separate
    // number, so a larger count may need another row.
    for (std::size_t i = 0; i < static_cast<std::size_t>(Factory::HolderFactory::NewItemsHolderCount); ++i) {
        window.folders.emplace_back(Place(places, i));
    }

    const Look::ButtonParts play = Look::ButtonBuilder::Primary(
        *card.body, Localization::StringExtension::Translate("buttonPlay"), "play");
    play.rect->GetGameObject().SetName("playButton");
    Look::UiRect::Pin(*play.rect, {0.5F, 0.0F}, {0.0F, 0.0F}, {Metrics::ButtonWidth, Metrics::ButtonHeight});
    // With the pivot on its bottom edge, the button stands on the body's lower border and grows
    // upwards from it.
    play.rect->SetPivot({0.5F, 0.0F});
    Localize(*play.label, "buttonPlay");
    auto& button = play.rect->GetGameObject().AddComponent<Tools::Buttons::CustomButton>();
    button.buttonText = play.label.Get();
    window.playButton = button;

    // The back key and no close button: the way on is play, which drops the items.
    window.SetUp(UIManagement::UIWindows::Animations::AnimationId::FadeAndScale, true, nullptr);
}

} // namespace

UIManagement::UIWindows::Factory::WindowTemplate NewItemsWindowTemplate() {
    return UIManagement::UIWindows::Factory::WindowTemplate::Of<NewItemsWindow>(
        std::make_shared<const Engine::Template>("UIManagement/Windows/NewItemsWindow", BuildNewItemsWindow));
}

} // namespace Content::Windows
