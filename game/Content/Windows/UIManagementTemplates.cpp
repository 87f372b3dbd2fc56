/*
 * Registers two templates that the window framework looks up by path: the canvas that windows hang
 * on and the screen shown while the game waits. The paths come from the factories' own constants,
 * so registration and lookup cannot drift apart. AddChild and BuildCloseButton serve the waiting
 * screen, which is built as a touch-catching veil with its dots and button as children.
 */
#include "game/Content/Windows/UIManagementTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Content/Look/ScreenBuilder.h"
#include "game/UIManagement/UIWindows/Factory/UIRootFactory.h"
#include "game/UIManagement/WaitingScreen/WaitingScreen.h"
#include "game/UIManagement/WaitingScreen/WaitingScreenFactory.h"

#include <string>

namespace Content::Windows {

namespace {

// In canvas units, like the margin below: the button covers a square from 60 to 200 units in from
// the top and right edges.
constexpr float CloseButtonSize = 140.0F;
constexpr float CloseButtonMargin = 60.0F;

// The RectTransform is added before parenting, so the child joins its parent with a rect already
// in place. The reference returned belongs to the new child, and callers set its size and
// position.
Engine::RectTransform& AddChild(Engine::GameObject& parent, std::string name) {
    Engine::GameObject& child = Engine::GameObject::Create(std::move(name));
    auto& rect = child.AddComponent<Engine::RectTransform>();
    rect.SetParent(&parent.GetTransform(), false);
    return rect;
}

void BuildUIRoot(Engine::GameObject& root) {
    root.AddComponent<Engine::RectTransform>();
    auto& canvas = root.AddComponent<Engine::Canvas>();
    canvas.renderMode = Engine::CanvasRenderMode::ScreenSpaceCamera;
    // Taken from the factory, so that the template and the factory agree on one distance from the
    // camera.
    canvas.planeDistance = UIManagement::UIWindows::Factory::UIRootFactory::PlaneDistance;
    Look::ScreenBuilder::AddScaler(root);
}

// Builds the button under screen and returns it for the waiting screen to hold.
Engine::Button& BuildCloseButton(Engine::GameObject& screen) {
    Engine::RectTransform& rect = AddChild(screen, "CloseButton");
    // Both anchors and the pivot are on the upper right corner, so the negative margins push the
    // button inwards by its own corner, whatever the screen's size.
    rect.SetAnchorMin({1.0F, 1.0F});
    rect.SetAnchorMax({1.0F, 1.0F});
    rect.SetPivot({1.0F, 1.0F});
    rect.SetAnchoredPosition({-CloseButtonMargin, -CloseButtonMargin});
    rect.SetSizeDelta(Engine::Vector2(CloseButtonSize));
    auto& image = rect.GetGameObject().AddComponent<Engine::Image>();
    image.sprite = "close";
    // Keeps the picture's proportions if it does not fit the square rect exactly.
    image.preserveAspect = true;
    return rect.GetGameObject().AddComponent<Engine::Button>();
}

// The veil is on the root and the dots and button are its children, so they are drawn above it and
// the button can still be pressed.
void BuildWaitingScreen(Engine::GameObject& root) {
    auto& rect = root.AddComponent<Engine::RectTransform>();
    rect.Stretch();
    // A dim veil that takes every touch, so nothing beneath can be pressed while the game waits.
    root.AddComponent<Engine::Image>().color = Engine::Color::FromHex(0x000000, 0.6F);

    Engine::RectTransform& dots = AddChild(root, "Dots");
    dots.SetSizeDelta({600.0F, 200.0F});
    auto& text = dots.GetGameObject().AddComponent<Engine::Text>();
    text.text = "• • •";
    text.fontSize = 120.0F;
    text.alignment = Engine::TextAlignment::MiddleCenter;
    // A touch on the dots passes through to the veil, which absorbs it.
    text.raycastTarget = false;

    // The button is built as the argument, so it exists before the component is told of it.
    root.AddComponent<UIManagement::WaitingScreen::WaitingScreen>().SetCloseButton(&BuildCloseButton(root));
}

} // namespace

void RegisterUIRoot(Engine::ResourceStore& resources) {
    resources.RegisterTemplate(std::string(UIManagement::UIWindows::Factory::UIRootFactory::UIRootPath),
                               BuildUIRoot);
}

void RegisterWaitingScreen(Engine::ResourceStore& resources) {
    resources.RegisterTemplate(std::string(UIManagement::WaitingScreen::WaitingScreenFactory::Path),
                               BuildWaitingScreen);
}

} // namespace Content::Windows
