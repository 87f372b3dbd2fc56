/*
 * Keeps a button's drawing in step with its state by polling. Each LateUpdate works out the state
 * afresh and redraws only when it differs from the one last shown, so a change to the button or to
 * a canvas group above it needs no notification. Show is the one place that writes to the lip,
 * face, label and icon.
 */
#include "game/Content/Look/ButtonLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Content/Look/LookPalette.h"

namespace Content::Look {

namespace {

// Alpha is left alone, so shading darkens a colour without making it more transparent.
Engine::Color Shaded(Engine::Color color, float shade) {
    return {color.r * shade, color.g * shade, color.b * shade, color.a};
}

} // namespace

void ButtonLook::SetColors(const ButtonColors& normal, const ButtonColors& disabled) {
    _normal = normal;
    _disabled = disabled;
    // Forgetting the shown state forces a redraw: an empty optional differs from every state, so
    // the new colours appear even if the state is the same.
    _shown.reset();
    Refresh();
}

void ButtonLook::SetShownPressed(bool shown) {
    _shownPressed = shown;
    Refresh();
}

ButtonState ButtonLook::State() const {
    // Disabled is tested first and wins over a press, including one set by SetShownPressed.
    // Without a button the look is never disabled.
    if (button && (!button->Interactable() || !Engine::CanvasGroup::EffectiveInteractable(GetGameObject()))) {
        return ButtonState::Disabled;
    }
    if (_shownPressed || (button && button->IsPressed())) {
        return ButtonState::Pressed;
    }
    return ButtonState::Normal;
}

void ButtonLook::Refresh() {
    const ButtonState state = State();
    if (_shown != state) {
        Show(state);
    }
}

void ButtonLook::LateUpdate() {
    Refresh();
}

void ButtonLook::Show(ButtonState state) {
    _shown = state;
    ButtonColors colors = state == ButtonState::Disabled ? _disabled : _normal;
    if (state == ButtonState::Pressed) {
        colors.top = Shaded(colors.top, PressedShade);
        colors.bottom = Shaded(colors.bottom, PressedShade);
    }
    // Pressed, the face sinks and the lip's top edge goes down with it: less of the lip shows below.
    const float sink = state == ButtonState::Pressed ? pressDepth : 0.0F;
    if (lip) {
        lip->color = colors.lip;
        static_cast<Engine::RectTransform&>(lip->GetTransform()).SetOffsetMax({0.0F, -sink});
    }
    if (face) {
        face->color = colors.bottom;
        face->gradientTop = colors.top;
        // Moving the face, not resizing it, keeps its label and icon where they sit on it.
        auto& rect = static_cast<Engine::RectTransform&>(face->GetTransform());
        // Offsets are set outright, so repeated calls do not drift. With depth 14 and press depth
        // 10, the bottom and top offsets go from 14 and 0 to 4 and -10; a 140-unit button keeps a
        // 126-unit face.
        rect.SetOffsetMin({0.0F, depth - sink});
        rect.SetOffsetMax({0.0F, -sink});
    }
    if (label) {
        label->color = colors.label;
    }
    if (icon) {
        const Engine::Color lit = Engine::Color::White();
        icon->color = state == ButtonState::Disabled  ? LookPalette::DisabledSprite
                      : state == ButtonState::Pressed ? Shaded(lit, PressedShade)
                                                      : lit;
    }
}

} // namespace Content::Look
