/*
 * Builds the error window as a tree of objects in code and registers that builder as a template
 * under one path. The register function stores the builder first, then loads by the same path and
 * wraps the result for the ErrorWindow type. The builder starts with the card, since the emblem,
 * the text and the button are placed in its body, and hands the window component the two labels
 * and the button.
 */
#include "game/Content/Windows/ErrorWindowTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/LookSprites.h"
#include "game/Content/Look/UiRect.h"
#include "game/Content/Windows/LevelWindowLook.h"
#include "game/UIManagement/GameWindows/ErrorWindow.h"

namespace Content::Windows {

namespace {

using Engine::RectTransform;
using Look::UiRect;
using UIManagement::GameWindows::ErrorWindow;

constexpr const char* Path = "UIManagement/Windows/ErrorWindow";
constexpr Engine::Vector2 CardSize{880.0F, 760.0F};

void Build(Engine::GameObject& root) {
    // The title is the error's: the card's own title label is filled when the window opens.
    const Look::CardParts card = LevelWindowLook::Frame(root, "errorWindowTitle_NoInet", CardSize);
    RectTransform& body = *card.body;
    auto& window = root.AddComponent<ErrorWindow>();
    // No close button is passed, since the card has none: OK is the one button built here.
    window.SetUp(UIManagement::UIWindows::Animations::AnimationId::FadeAndScale, true, nullptr);
    card.title->GetGameObject().SetName("titleText");
    window.titleText = card.title;

    LevelWindowLook::Emblem(body, 0.0F, 200.0F, Look::LookSprites::Warning);
    // The emblem takes 0 to 200 of the body, so the text starts 20 units under it and ends at 370.
    RectTransform& textBand = LevelWindowLook::Band(body, "Text", 220.0F, 150.0F);
    window.text = LevelWindowLook::Label(textBand, "", Look::TextRole::Body);
    window.text->GetGameObject().SetName("text");

    const Look::ButtonParts ok = LevelWindowLook::NamedButton(body, "okButton", Look::ButtonKind::Primary,
                                                              "buttonOk", {}, Look::LookMetrics::ButtonWidth);
    // NamedButton leaves the button centred in the body; this moves it to the bottom edge. Passing
    // its own size back keeps the width and height it was made with.
    UiRect::Pin(*ok.rect, {0.5F, 0.0F}, {0.0F, 0.0F}, ok.rect->SizeDelta());
    window.okButton = LevelWindowLook::GameButton(ok);
}

} // namespace

UIManagement::UIWindows::Factory::WindowTemplate RegisterErrorWindow(Engine::ResourceStore& resources) {
    resources.RegisterTemplate(Path, Build);
    return UIManagement::UIWindows::Factory::WindowTemplate::Of<ErrorWindow>(
        Engine::Resources::Load<Engine::Template>(Path));
}

} // namespace Content::Windows
