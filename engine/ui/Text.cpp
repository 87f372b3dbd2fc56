/*
 * Lays a label out in screen pixels and appends its quads to a draw list, caching both stages.
 * Draw gets the layout from Current, which remakes it when the key or the text differs and then
 * raises _layoutCount. That count is part of the placement, so a new layout also rebuilds the
 * quads, while a mere move or fade reuses the layout. The preferred sizes bypass both caches and
 * are measured at scale 1.
 */
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/sprites/SpriteAtlas.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Engine {

namespace {

constexpr float Unbounded = 1.0e6F;

bool Fits(const TextLayoutResult& layout, Vector2 box) {
    // A hair of slack: the measured size of a text exactly as wide as its box must count as fitting.
    constexpr float slack = 0.01F;
    return layout.preferredSize.x <= box.x + slack && layout.preferredSize.y <= box.y + slack;
}

} // namespace

float Text::Scale() const {
    const auto* rect = RectTransform::Of(&GetTransform());
    return rect ? rect->PixelsPerUnit() : 1.0F;
}

Vector2 Text::BoxPixels() const {
    const auto* rect = RectTransform::Of(&GetTransform());
    if (!rect) {
        return {0.0F, 0.0F};
    }
    const Rect r = rect->ScreenRect();
    return {r.width, r.height};
}

// Canvas units become pixels here: size 32 at scale 1.5 is laid out at 48. Callers that want
// canvas units back pass a scale of 1.
TextStyle Text::StyleAt(float size, float scale) const {
    TextStyle style;
    style.fontSize = size * scale;
    style.bold = bold;
    style.color = color;
    style.alignment = alignment;
    style.wrap = wrap;
    style.lineSpacing = lineSpacing;
    style.richText = richText;
    return style;
}

// The values fill Key by position, so their order must match the order of its members.
Text::Key Text::MakeKey() const {
    return {fontSize,
            bold,
            color,
            alignment,
            wrap,
            lineSpacing,
            richText,
            bestFit,
            minSize,
            maxSize,
            BoxPixels(),
            Scale(),
            GlyphAtlas::Instance().Version()};
}

const TextLayoutResult& Text::Current() const {
    Key key = MakeKey();
    // A count of zero means that nothing has been laid out yet, so the default key is not even
    // compared.
    if (_layoutCount > 0 && key == _key && text == _keyText) {
        return _layout;
    }
    const float scale = key.scale;
    const Vector2 box = key.box;
    float size = fontSize;
    if (bestFit) {
        // Sizes are tried in whole units; the largest that fits wins, else the smallest allowed.
        int low = static_cast<int>(std::ceil(minSize));
        int high = static_cast<int>(std::floor(maxSize));
        int best = low;
        // A binary search, which relies on every size below a fitting one fitting too. From 10 to
        // 40 it tries 25; if that fits it tries 33, and if that does not, 29. When nothing fits,
        // or the range is empty, best keeps the rounded-up minSize.
        while (low <= high) {
            const int middle = low + (high - low) / 2;
            if (Fits(TextLayout::Layout(text, StyleAt(static_cast<float>(middle), scale), box), box)) {
                best = middle;
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
        size = static_cast<float>(best);
    }
    _resolvedSize = size;
    _layout = TextLayout::Layout(text, StyleAt(size, scale), box);
    // Laying out may grow the glyph atlas; the key holds the version the layout's coordinates fit.
    key.atlasVersion = GlyphAtlas::Instance().Version();
    _key = key;
    _keyText = text;
    // The first layout gets number 1, which differs from the 0 in a default Placement, so the
    // first Draw always places its quads.
    ++_layoutCount;
    return _layout;
}

float Text::ResolvedFontSize() const {
    // Called for its side effect: it brings _resolvedSize up to date with the current fields.
    Current();
    return _resolvedSize;
}

float Text::PreferredWidth() const {
    TextStyle style = StyleAt(fontSize, 1.0F);
    style.wrap = false;
    return TextLayout::Layout(text, style, {Unbounded, Unbounded}).preferredSize.x;
}

float Text::PreferredHeight() const {
    const auto* rect = RectTransform::Of(&GetTransform());
    // The rect's own width is used rather than its screen width, because the text is measured at
    // scale 1.
    const float width = rect ? rect->GetRect().width : Unbounded;
    return TextLayout::Layout(text, StyleAt(fontSize, 1.0F), {width, Unbounded}).preferredSize.y;
}

int Text::DrawOrder() const {
    return Canvas::SortingOrderFor(GetGameObject());
}

void Text::Draw(DrawList2D& list) const {
    const auto* rect = RectTransform::Of(&GetTransform());
    if (!rect || text.empty()) {
        return;
    }
    const float alpha = CanvasGroup::EffectiveAlpha(GetGameObject());
    if (alpha <= 0.0F) {
        return;
    }
    const TextLayoutResult& layout = Current();
    const Rect box = rect->ScreenRect();
    // A text without sprites records version 0, so that changes to the sprite atlas do not make it
    // place its quads again.
    const Placement placement{_layoutCount,
                              {box.x, box.y},
                              alpha,
                              RectMask::ClipFor(GetGameObject()),
                              layout.sprites.empty() ? 0 : SpriteAtlas::Instance().Version()};
    if (placement != _placement) {
        // Placed into a list of their own, so that the group's alpha and the mask's clip reach every quad.
        _placed.Clear();
        TextLayout::AppendTo(_placed, layout, box);
        for (Quad2D& quad : _placed.EditQuads()) {
            quad.color.a *= alpha;
            quad.colorTop.a *= alpha;
            quad.clip = placement.clip;
        }
        _placement = placement;
    }
    list.Append(_placed);
}

} // namespace Engine
