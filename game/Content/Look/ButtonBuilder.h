#pragma once

#include "engine/core/Ref.h"
#include "game/Content/Look/ButtonLook.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
} // namespace Engine

namespace Content::Look {

enum class ButtonKind : std::uint8_t { Primary, Secondary, Accent };

// The pieces of a built button that callers wire up: its rect to place, the engine button to listen to (and
// to make not interactable), the canvas group a game button sits beside, its look, label and icon.
struct ButtonParts {
    Engine::Ref<Engine::RectTransform> rect;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<ButtonLook> look;
    Engine::Ref<Engine::Text> label; // null on round buttons
    Engine::Ref<Engine::Image> icon; // null without a sprite
};

// Large rounded buttons with a lit face over a darker lip, sized to be tapped with a thumb, and round icon
// buttons (close, pause, settings). A button is built centred in its parent at the standard size; callers
// place its rect.
class ButtonBuilder {
public:
    // A labelled button; with a sprite the icon stands before the label.
    static ButtonParts Create(Engine::RectTransform& parent, ButtonKind kind, std::string text,
                              std::string_view sprite = {});
    static ButtonParts Primary(Engine::RectTransform& parent, std::string text,
                               std::string_view sprite = {}) {
        return Create(parent, ButtonKind::Primary, std::move(text), sprite);
    }
    static ButtonParts Secondary(Engine::RectTransform& parent, std::string text,
                                 std::string_view sprite = {}) {
        return Create(parent, ButtonKind::Secondary, std::move(text), sprite);
    }
    // A round button whose face is a round sprite, over a lip of the given colour.
    static ButtonParts Round(Engine::RectTransform& parent, std::string_view sprite, Engine::Color lipColor);
    static ButtonParts Close(Engine::RectTransform& parent);

    [[nodiscard]] static ButtonColors ColorsOf(ButtonKind kind);
    [[nodiscard]] static ButtonColors DisabledColors();
};

} // namespace Content::Look
