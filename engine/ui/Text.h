#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/DrawList2D.h"
#include "engine/text/TextLayout.h"

#include <cstdint>
#include <string>

namespace Engine {

// A label laid out in its rect (UTF-8, with the rich-text tags when richText is on). With bestFit the size
// shrinks from maxSize towards minSize until the text fits the rect. Sizes are in canvas units.
class Text : public Component, public IDrawable2D {
public:
    std::string text;
    float fontSize = 32.0F;
    bool bold = false;
    Color color = Color::White();
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0F;
    bool richText = true;
    bool bestFit = false;
    float minSize = 10.0F;
    float maxSize = 40.0F;
    bool raycastTarget = true;

    // The size the text is drawn at: fontSize, or the best fit's choice.
    [[nodiscard]] float ResolvedFontSize() const;
    // Unwrapped width, and height when wrapped at the rect's width, at fontSize (canvas units).
    [[nodiscard]] float PreferredWidth() const;
    [[nodiscard]] float PreferredHeight() const;

    [[nodiscard]] int DrawOrder() const override;
    void Draw(DrawList2D& list) const override;

private:
    // The layout in screen pixels for the current state, remade only when something it depends on changed.
    const TextLayoutResult& Current() const;
    [[nodiscard]] TextStyle StyleAt(float size, float scale) const;
    [[nodiscard]] float Scale() const;
    [[nodiscard]] Vector2 BoxPixels() const;

    // What a layout depends on besides the text itself, which is compared where it stands.
    struct Key {
        float fontSize = -1.0F;
        bool bold = false;
        Color color;
        TextAlignment alignment = TextAlignment::UpperLeft;
        bool wrap = true;
        float lineSpacing = 0.0F;
        bool richText = true;
        bool bestFit = false;
        float minSize = 0.0F;
        float maxSize = 0.0F;
        Vector2 box{0.0F};
        float scale = 0.0F;
        std::uint64_t atlasVersion = 0;
        bool operator==(const Key&) const = default;
    };
    [[nodiscard]] Key MakeKey() const;

    // Where the finished quads were placed: they are kept until the layout or any of these changes.
    struct Placement {
        std::uint64_t layout = 0; // which layout (_layoutCount)
        Vector2 origin{0.0F};
        float alpha = 1.0F;
        Rect clip;
        std::uint64_t spritesVersion = 0;
        bool operator==(const Placement&) const = default;
    };

    mutable std::string _keyText;
    mutable Key _key;
    mutable TextLayoutResult _layout;
    mutable std::uint64_t _layoutCount = 0;
    mutable float _resolvedSize = 0.0F;
    mutable Placement _placement;
    mutable DrawList2D _placed;
};

} // namespace Engine
