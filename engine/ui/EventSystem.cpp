#include "engine/ui/EventSystem.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <functional>

namespace Engine {

namespace {

template <class Handler>
struct Found {
    Handler* handler = nullptr;
    Component* component = nullptr; // the component that is the handler
};

// The element of a raycast target that handles a kind of event: the target itself or the nearest parent.
template <class Handler>
Found<Handler> FindHandlerComponent(GameObject* object) {
    for (; object; object = object->GetTransform().Parent()
                                ? &object->GetTransform().Parent()->GetGameObject()
                                : nullptr) {
        for (const auto& component : object->Components()) {
            if (auto* handler = dynamic_cast<Handler*>(component.get());
                handler && component->IsActiveAndEnabled()) {
                return {handler, component.get()};
            }
        }
    }
    return {};
}

template <class Handler>
Handler* FindHandler(GameObject* object) {
    return FindHandlerComponent<Handler>(object).handler;
}

bool Hit(const Component& graphic, bool raycastTarget, Vector2 point) {
    if (!raycastTarget || !graphic.IsActiveAndEnabled() ||
        !CanvasGroup::EffectiveBlocksRaycasts(graphic.GetGameObject())) {
        return false;
    }
    const auto* rect = RectTransform::Of(&graphic.GetTransform());
    if (!rect || !rect->ScreenRect().Contains(point)) {
        return false;
    }
    // What a mask clips away is not there for the pointer either (rows scrolled out of a list).
    const Rect clip = RectMask::ClipFor(graphic.GetGameObject());
    return clip.width <= 0.0F || clip.Contains(point);
}

// Depth-first over the hierarchy, as the 2D pass draws: the last hit with the highest order is on top.
void Walk(const Transform& t, Vector2 point, GameObject*& top, int& topOrder) {
    GameObject& object = t.GetGameObject();
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (const auto* image = object.GetComponent<Image>();
        image && Hit(*image, image->raycastTarget, point) && image->DrawOrder() >= topOrder) {
        top = &object;
        topOrder = image->DrawOrder();
    }
    if (const auto* text = object.GetComponent<Text>();
        text && Hit(*text, text->raycastTarget, point) && text->DrawOrder() >= topOrder) {
        top = &object;
        topOrder = text->DrawOrder();
    }
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
        Walk(t.GetChild(i), point, top, topOrder);
    }
}

} // namespace

EventSystem* EventSystem::Current() {
    return World::Current().FindObjectOfType<EventSystem>();
}

GameObject* EventSystem::RaycastAt(Vector2 screenPoint) {
    GameObject* top = nullptr;
    int topOrder = std::numeric_limits<int>::min();
    for (const auto& object : World::Current().Objects()) {
        if (!object->GetTransform().Parent()) {
            Walk(object->GetTransform(), screenPoint, top, topOrder);
        }
    }
    return top;
}

bool EventSystem::IsPointerOverGameObject() const {
    return RaycastAt(Input::MousePosition()) != nullptr;
}

void EventSystem::Update() {
    const Vector2 position = Input::MousePosition();
    _data.delta = position - _data.position;
    _data.position = position;
    if (Input::GetMouseButtonDown(0)) {
        _down = true;
        _data.pressPosition = position;
        _data.delta = Vector2(0.0F);
        _pressed = RaycastAt(position);
        _data.pressed = _pressed.Get();
        if (auto* handler = FindHandler<IPointerDownHandler>(_pressed.Get())) {
            handler->OnPointerDown(_data);
        }
    }
    if (_down && Input::GetMouseButton(0) && _pressed) {
        if (!_dragging && glm::length(position - _data.pressPosition) > DragThreshold) {
            if (IDragHandler* drag = DragHandlerOf(_pressed.Get())) {
                _dragging = _pressed;
                drag->OnBeginDrag(_data);
            }
        }
        if (_dragging && _data.delta != Vector2(0.0F)) {
            if (IDragHandler* drag = DragHandlerOf(_dragging.Get())) {
                drag->OnDrag(_data);
            }
        }
    }
    if (_down && (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0))) {
        Release(_data);
    }
}

void EventSystem::Release(const PointerEventData& data) {
    _down = false;
    GameObject* pressed = _pressed.Get();
    if (auto* up = FindHandler<IPointerUpHandler>(pressed)) {
        up->OnPointerUp(data);
    }
    if (GameObject* dragged = _dragging.Get()) {
        if (IDragHandler* drag = DragHandlerOf(dragged)) {
            drag->OnEndDrag(data);
        }
    } else if (pressed) {
        // A click is a release over the element that took the press, without a drag between.
        auto* clickHandler = FindHandler<IPointerClickHandler>(pressed);
        auto* overHandler = FindHandler<IPointerClickHandler>(RaycastAt(data.position));
        if (clickHandler && clickHandler == overHandler) {
            clickHandler->OnPointerClick(data);
        }
    }
    _pressed = nullptr;
    _dragging = nullptr;
}

IDragHandler* EventSystem::DragHandlerOf(GameObject* object) {
    // Found once for a drag rather than every frame of it: the search casts every component on its way up.
    const Component* kept = _dragHandlerComponent.Get();
    if (kept && kept->IsActiveAndEnabled() && object && _dragHandlerFor.Get() == object) {
        return _dragHandler;
    }
    const Found<IDragHandler> found = FindHandlerComponent<IDragHandler>(object);
    _dragHandler = found.handler;
    _dragHandlerComponent = found.component;
    _dragHandlerFor = object;
    return _dragHandler;
}

void EventSystem::OnDisable() {
    // A press under way when input is locked ends without a click.
    _down = false;
    _pressed = nullptr;
    _dragging = nullptr;
}

} // namespace Engine
