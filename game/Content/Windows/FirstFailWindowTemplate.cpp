/*
 * Builds the window of a first lost level and registers the builder as a template under its path.
 * The content is stacked from the top of the card's body (emblem, reason, offer), while the
 * buttons are pinned from the bottom: restart and home in the lowest row, continue above them. The
 * window component receives the reason label, the three buttons and a scene reloader placed on the
 * same root object.
 */
#include "game/Content/Windows/FirstFailWindowTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Content/Look/LabelBuilder.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/LookPalette.h"
#include "game/Content/Look/LookSprites.h"
#include "game/Content/Look/UiRect.h"
#include "game/Content/Windows/LevelWindowLook.h"
#include "game/GameLogic/ReloadScene.h"
#include "game/Localization/StringExtension.h"
#include "game/Tools/Buttons/CustomButton.h"
#include "game/UIManagement/GameWindows/FirstFailWindow.h"

namespace Content::Windows {

namespace {

using Engine::RectTransform;
using UIManagement::GameWindows::FirstFailWindow;
namespace Metrics = Look::LookMetrics;

constexpr const char* Path = "UIManagement/Windows/FirstFailWindow";
constexpr Engine::Vector2 CardSize{900.0F, 1120.0F};
constexpr float EmblemSize = 230.0F;

void BuildFirstFailWindow(Engine::GameObject& root) {
    const Look::CardParts card = LevelWindowLook::Frame(root, "failedWindowTitle", CardSize);
    RectTransform& body = *card.body;
    auto& window = root.AddComponent<FirstFailWindow>();
    window.SetUp(UIManagement::UIWindows::Animations::AnimationId::FadeAndScale, false, nullptr);
    // The reloader is made here and handed over, so the window does not have to look for it on its
    // own object.
    window.reloader = root.AddComponent<GameLogic::ReloadScene>();

    LevelWindowLook::Emblem(body, 10.0F, EmblemSize, Look::LookSprites::Heart);
    // The bands are set by hand and must not overlap: the emblem ends at 10 + 230 = 240, the
    // reason runs from 270 to 360 and the offer from 380 to 500.
    RectTransform& reason = LevelWindowLook::Band(body, "Reason", 270.0F, 90.0F);
    // Left empty because the reason differs from one loss to another; the offer below is fixed and
    // is translated right here.
    window.desc = LevelWindowLook::Label(reason, "", Look::TextRole::Heading);
    window.desc->GetGameObject().SetName("desc");

    RectTransform& offer = LevelWindowLook::Band(body, "Offer", 380.0F, 120.0F);
    const Engine::Ref<Engine::Text> offerText = LevelWindowLook::Label(
        offer, Localization::StringExtension::Translate("failedWindowContinueText"), Look::TextRole::Body);
    offerText->color = Look::LookPalette::InkSoft;

    const Look::ButtonParts continueParts = LevelWindowLook::NamedButton(
        body, "continueBtn", Look::ButtonKind::Primary, "buttonContinue", Look::LookSprites::Advert, 620.0F);
    // Raised by one button's height to clear the restart and home row, plus two gaps of air
    // between the rows.
    Look::UiRect::Pin(*continueParts.rect, {0.5F, 0.0F}, {0.0F, Metrics::ButtonHeight + 2.0F * Metrics::Gap},
                      continueParts.rect->SizeDelta());
    window.continueBtn = LevelWindowLook::GameButton(continueParts);

    // Restart takes the secondary look since continue is already the primary button of this card.
    const LevelWindowLook::FailButtons buttons =
        LevelWindowLook::RestartAndHome(body, Look::ButtonKind::Secondary);
    window.restartBtn = LevelWindowLook::GameButton(buttons.restart);
    window.homeBtn = LevelWindowLook::GameButton(buttons.home);
}

} // namespace

UIManagement::UIWindows::Factory::WindowTemplate RegisterFirstFailWindow(Engine::ResourceStore& resources) {
    resources.RegisterTemplate(Path, BuildFirstFailWindow);
    return UIManagement::UIWindows::Factory::WindowTemplate::Of<FirstFailWindow>(
        Engine::Resources::Load<Engine::Template>(Path));
}

} // namespace Content::Windows
