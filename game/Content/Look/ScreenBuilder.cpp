/*
 * Sets up what a screen stands on: a scaled canvas, an event system and a gradient background. The
 * scaling rule is kept in one place: AddScaler gives it to live canvases, while ScaleFactorFor and
 * CanvasSizeFor work it out from a window size alone. Both routes must keep the same reference
 * resolution and match mode, or code that computes positions ahead of the canvas would disagree
 * with what is drawn.
 */
#include "game/Content/Look/ScreenBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Content/Look/LookPalette.h"
#include "game/Content/Look/UiRect.h"

namespace Content::Look {

Engine::RectTransform& ScreenBuilder::Canvas(std::string name, int sortingOrder) {
    Engine::GameObject& object = Engine::GameObject::Create(std::move(name));
    auto& rect = object.AddComponent<Engine::RectTransform>();
    object.AddComponent<Engine::Canvas>().sortingOrder = sortingOrder;
    AddScaler(object);
    return rect;
}

Engine::CanvasScaler& ScreenBuilder::AddScaler(Engine::GameObject& canvas) {
    auto& scaler = canvas.AddComponent<Engine::CanvasScaler>();
    scaler.SetReferenceResolution(ReferenceResolution);
    scaler.SetMatchMode(Engine::ScreenMatchMode::Expand);
    return scaler;
}

float ScreenBuilder::ScaleFactorFor(int screenWidth, int screenHeight) {
    const Engine::Vector2 screen{static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
    return Engine::CanvasScaler::ScaleFactorFor(screen, ReferenceResolution, Engine::ScreenMatchMode::Expand);
}

// A window of 1536 x 2048 scales by the smaller of 1536 / 1080 and 2048 / 1920, about 1.067, so
// its canvas is 1440 x 1920. Both sides must be above zero for the division to make sense.
Engine::Vector2 ScreenBuilder::CanvasSizeFor(int screenWidth, int screenHeight) {
    const float scale = ScaleFactorFor(screenWidth, screenHeight);
    return {static_cast<float>(screenWidth) / scale, static_cast<float>(screenHeight) / scale};
}

// Calling this again while an event system is current changes nothing.
void ScreenBuilder::EnsureEventSystem() {
    if (!Engine::EventSystem::Current()) {
        Engine::GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>();
    }
}

Engine::Ref<Engine::Image> ScreenBuilder::Background(Engine::RectTransform& canvas) {
    Engine::RectTransform& rect = UiRect::Create(canvas, "Background");
    // UiRect::Create adds the object as the last child, which would cover whatever the canvas
    // already holds.
    rect.SetAsFirstSibling();
    UiRect::Fill(rect);
    auto& image = rect.GetGameObject().AddComponent<Engine::Image>();
    image.color = LookPalette::BackgroundBottom;
    image.gradientTop = LookPalette::BackgroundTop;
    // The background only decorates: presses on it reach nothing.
    image.raycastTarget = false;
    return image;
}

} // namespace Content::Look
