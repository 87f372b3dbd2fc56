/*
 * Builds the quit question as a card with an emblem, a text and two buttons, and registers the
 * builder as a template under its path. The window component is added once the card exists, and
 * gets its two buttons last, after they are named and placed. Registering has to come before the
 * load, which asks for the template by the same path.
 */
#include "game/Content/Windows/ExitGameWindowTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/LookSprites.h"
#include "game/Content/Look/UiRect.h"
#include "game/Content/Windows/LevelWindowLook.h"
#include "game/Localization/StringExtension.h"
#include "game/UIManagement/GameWindows/ExitGameWindow.h"

namespace Content::Windows {

namespace {

using Engine::RectTransform;
using Look::UiRect;
using UIManagement::GameWindows::ExitGameWindow;

constexpr const char* Path = "UIManagement/Windows/ExitGameWindow";
constexpr Engine::Vector2 CardSize{880.0F, 760.0F};
// Two of these take 680 of the card's 880 units, which leaves 200 for the body's side margins and
// the space between the buttons.
constexpr float ButtonWidth = 340.0F;

void Build(Engine::GameObject& root) {
    const Look::CardParts card = LevelWindowLook::Frame(root, "exitGameWindowTitle", CardSize);
    RectTransform& body = *card.body;
    auto& window = root.AddComponent<ExitGameWindow>();
    window.SetUp(UIManagement::UIWindows::Animations::AnimationId::FadeAndScale, true, nullptr);

    LevelWindowLook::Emblem(body, 0.0F, 200.0F, Look::LookSprites::Home);
    RectTransform& textBand = LevelWindowLook::Band(body, "Text", 220.0F, 150.0F);
    // Translated once, while the tree is built: the label receives a finished string, not a key.
    LevelWindowLook::Label(textBand, Localization::StringExtension::Translate("exitGameWindowText"),
                           Look::TextRole::Body);

    // Staying is the main action: no gets the primary look, and yes the secondary one.
    const Look::ButtonParts yes = LevelWindowLook::NamedButton(body, "yesBtn", Look::ButtonKind::Secondary,
                                                               "buttonYes", {}, ButtonWidth);
    const Look::ButtonParts no =
        LevelWindowLook::NamedButton(body, "noBtn", Look::ButtonKind::Primary, "buttonNo", {}, ButtonWidth);
    // Both buttons come out of NamedButton centred in the body, one over the other; the pins send
    // yes to the bottom left corner and no to the bottom right.
    UiRect::Pin(*yes.rect, {0.0F, 0.0F}, {0.0F, 0.0F}, yes.rect->SizeDelta());
    UiRect::Pin(*no.rect, {1.0F, 0.0F}, {0.0F, 0.0F}, no.rect->SizeDelta());
    window.yesBtn = LevelWindowLook::GameButton(yes);
    window.noBtn = LevelWindowLook::GameButton(no);
}

} // namespace

UIManagement::UIWindows::Factory::WindowTemplate RegisterExitGameWindow(Engine::ResourceStore& resources) {
    resources.RegisterTemplate(Path, Build);
    return UIManagement::UIWindows::Factory::WindowTemplate::Of<ExitGameWindow>(
        Engine::Resources::Load<Engine::Template>(Path));
}

} // namespace Content::Windows
