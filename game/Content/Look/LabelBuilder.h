#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/text/TextLayout.h"

#include <cstdint>
#include <string>

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace Content::Look {

// What a text is for; each role has one size, weight and colour across the game.
enum class TextRole : std::uint8_t { Title, Heading, Body, Caption, ButtonLabel, Badge };

// Labels in the game's one font. A label fills its parent unless placed otherwise, shrinks to fit it (down
// to a readable minimum) and lets pointer presses through to what lies under it.
class LabelBuilder {
public:
    static Engine::Ref<Engine::Text>
    Create(Engine::RectTransform& parent, std::string text, TextRole role,
           Engine::TextAlignment alignment = Engine::TextAlignment::MiddleCenter);
    // The role's look on an existing text.
    static void Apply(Engine::Text& text, TextRole role);

    [[nodiscard]] static float SizeOf(TextRole role);
    [[nodiscard]] static bool IsBold(TextRole role);
    [[nodiscard]] static Engine::Color ColorOf(TextRole role);
};

} // namespace Content::Look
