#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

// Sends the primary pointer's presses, releases, clicks and drags to the topmost UI element under it that
// takes pointer input: the last-drawn image or text with raycastTarget under the pointer whose canvas groups
// block raycasts. Switched off (SetEnabled(false)) it sends nothing: the game's touch locker.
class EventSystem final : public Component {
public:
    static constexpr float DragThreshold = 10.0F; // pixels a press moves before it is a drag

    // The first active, enabled event system, or null.
    [[nodiscard]] static EventSystem* Current();
    // Whether the pointer is over a UI element that takes pointer input.
    [[nodiscard]] bool IsPointerOverGameObject() const;
    // The topmost element that takes pointer input at a screen point, or null.
    [[nodiscard]] static GameObject* RaycastAt(Vector2 screenPoint);

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Release(const PointerEventData& data);
    // The drag handler for a pressed object: the object itself or its nearest parent that handles drags.
    IDragHandler* DragHandlerOf(GameObject* object);

    Ref<GameObject> _pressed;
    Ref<GameObject> _dragHandlerFor;      // the object the kept handler was found for
    Ref<Component> _dragHandlerComponent; // the handler as a component, to know it is still there
    IDragHandler* _dragHandler = nullptr;
    Ref<GameObject> _dragging;
    PointerEventData _data;
    bool _down = false;
};

} // namespace Engine
