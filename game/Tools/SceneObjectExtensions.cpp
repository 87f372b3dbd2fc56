/*
 * Stretches an object's rectangle over its parent, either exactly or with an equal margin on every
 * side.
 */
#include "game/Tools/SceneObjectExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Tools {

namespace {

// Reuses the transform when it already is a RectTransform and adds one otherwise.
Engine::RectTransform& TakeRect(Engine::GameObject& object) {
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(&object.GetTransform())) {
        return *rect;
    }
    return object.AddComponent<Engine::RectTransform>();
}

Engine::RectTransform& Cover(Engine::GameObject& object, float margin) {
    Engine::RectTransform& rect = TakeRect(object);
    rect.SetLocalRotation(Engine::IdentityRotation());
    rect.SetLocalScale(Engine::Vector3(1.0F));
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetAnchoredPosition({0, 0});
    // Offsets are measured from the anchors, so they are set last and decide the final size: a
    // margin of 10 in a 1080 by 1920 parent leaves 1060 by 1900.
    rect.SetOffsetMin({margin, margin});
    rect.SetOffsetMax({-margin, -margin});
    return rect;
}

} // namespace

Engine::RectTransform& SceneObjectExtensions::ToFullScreenRect(Engine::GameObject& object) {
    return Cover(object, 0.0F);
}

Engine::RectTransform& SceneObjectExtensions::SetScreenRect(Engine::GameObject& object, float value) {
    return Cover(object, value);
}

} // namespace Tools
