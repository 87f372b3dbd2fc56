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
    auto& scaler = object.AddComponent<Engine::CanvasScaler>();
    scaler.SetReferenceResolution({1080.0F, 1920.0F});
    scaler.SetMatchWidthOrHeight(0.0F);
    return rect;
}

void ScreenBuilder::EnsureEventSystem() {
    if (!Engine::EventSystem::Current()) {
        Engine::GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>();
    }
}

Engine::Ref<Engine::Image> ScreenBuilder::Background(Engine::RectTransform& canvas) {
    Engine::RectTransform& rect = UiRect::Create(canvas, "Background");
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
