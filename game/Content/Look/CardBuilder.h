#pragma once

#include "engine/core/Ref.h"

#include <string>

namespace Engine {
class Image;
class RectTransform;
class Text;
} // namespace Engine

namespace Content::Look {

// A built card: its rect to place, the white panel, the title and the body (the panel less its padding and
// title) where the caller puts the card's content.
struct CardParts {
    Engine::Ref<Engine::RectTransform> rect;
    Engine::Ref<Engine::Image> panel;
    Engine::Ref<Engine::Text> title; // null without a title
    Engine::Ref<Engine::RectTransform> body;
};

// White rounded cards lifted off the background by a soft shadow, with an optional title across the top.
// Built filling the parent; callers place the rect.
class CardBuilder {
public:
    static CardParts Create(Engine::RectTransform& parent, std::string title);
    // The height a card needs for a body of the given height.
    [[nodiscard]] static float HeightFor(float bodyHeight, bool titled = true);
};

} // namespace Content::Look
