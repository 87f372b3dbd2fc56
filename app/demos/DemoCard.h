#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"

#include <array>
#include <string_view>

namespace Demos {

// The render demo's card across the top of the screen: a rounded panel with an outline and a soft shadow,
// a title, a line of Russian text and three sprites, laid out for the screen's size every frame.
class DemoCard final : public Engine::Component, public Engine::IDrawable2D {
public:
    static constexpr std::string_view Title = "Korvane";
    static constexpr std::string_view Subtitle = "Три в ряд — собери все предметы!";
    static constexpr std::array<std::string_view, 3> SpriteNames{"star", "coin", "heart"};

    // Where the parts go on a screen of that size (pixels, origin bottom-left).
    struct Layout {
        Engine::Rect card;
        Engine::Rect title;
        Engine::Rect subtitle;
        std::array<Engine::Rect, 3> sprites;
    };
    [[nodiscard]] static Layout LayoutFor(int screenWidth, int screenHeight);

    [[nodiscard]] int DrawOrder() const override { return 0; }
    void Draw(Engine::DrawList2D& list) const override;
};

} // namespace Demos
