#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

class Image;

// A pressable element: clicked, it raises onClick while interactable (and its canvas groups are). Its target
// image takes the normal, pressed or disabled tint over its own colours, which stay as they were set.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
public:
    [[nodiscard]] bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    [[nodiscard]] bool IsPressed() const { return _pressed; }

    Event<> onClick;
    Image* targetGraphic = nullptr;
    Color normalColor = Color::White();
    Color pressedColor = Color::FromHex(0xC8C8C8);
    Color disabledColor = Color::FromHex(0xC8C8C8, 0.5F);

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

protected:
    void Awake() override;

private:
    [[nodiscard]] bool Usable() const;
    void Tint();

    bool _interactable = true;
    bool _pressed = false;
};

} // namespace Engine
