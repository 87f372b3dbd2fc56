#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <optional>

namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine

namespace Content::Look {

// The colours of a button in one state: its face from top to bottom, the lip under it and its label. For a
// face drawn by a sprite, top and bottom tint the sprite.
struct ButtonColors {
    Engine::Color top;
    Engine::Color bottom;
    Engine::Color lip;
    Engine::Color label;
};

enum class ButtonState : std::uint8_t { Normal, Pressed, Disabled };

// Shows a button's state on its face: pressed, the face sinks onto its lip and darkens; disabled (the button
// or a canvas group above it not interactable), the whole button turns grey. The engine button's own tint is
// not used. A gallery can show the pressed state without a finger (SetShownPressed).
class ButtonLook : public Engine::Component {
public:
    static constexpr float PressedShade = 0.86F; // face colours are multiplied by this while pressed

    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Image> lip;  // the button's depth, shadow and touch area
    Engine::Ref<Engine::Image> face; // over the lip, less its depth
    Engine::Ref<Engine::Text> label;
    Engine::Ref<Engine::Image> icon;
    float depth = 0.0F;      // canvas units of lip showing under the face
    float pressDepth = 0.0F; // how far the face sinks while pressed

    void SetColors(const ButtonColors& normal, const ButtonColors& disabled);
    void SetShownPressed(bool shown);
    [[nodiscard]] ButtonState State() const;
    // Shows the current state now (builders call it once everything is wired).
    void Refresh();

protected:
    void LateUpdate() override;

private:
    void Show(ButtonState state);

    ButtonColors _normal{};
    ButtonColors _disabled{};
    bool _shownPressed = false;
    std::optional<ButtonState> _shown;
};

} // namespace Content::Look
