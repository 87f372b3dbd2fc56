#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/sprites/SpriteAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

Color Faded(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

Color Tinted(Color c, Color tint, float alpha) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha};
}

// The texture coordinates of a part of a quad, by linear mapping.
Rect SubUv(const Rect& whole, const Rect& uv, const Rect& part) {
    const float sx = whole.width != 0.0F ? uv.width / whole.width : 0.0F;
    const float sy = whole.height != 0.0F ? uv.height / whole.height : 0.0F;
    return {uv.x + (part.x - whole.x) * sx, uv.y + (part.y - whole.y) * sy, part.width * sx,
            part.height * sy};
}

// Columns that approximate a pie swept clockwise from straight up, in a frame centred on the rect: each
// column is covered over one interval, from the top on the right half and from the bottom on the left.
constexpr int RadialColumns = 64;

template <class Emit>
void RadialStrips(float halfWidth, float halfHeight, float amount, Emit emit) {
    const float sweep = amount * 2.0F * std::numbers::pi_v<float>;
    const float columnWidth = 2.0F * halfWidth / static_cast<float>(RadialColumns);
    for (int i = 0; i < RadialColumns; ++i) {
        const float a0 = -halfWidth + static_cast<float>(i) * columnWidth;
        const float a = a0 + 0.5F * columnWidth; // the column's centre decides its cover
        float low = -halfHeight;
        float high = halfHeight;
        if (a >= 0.0F) {
            // Angle from up, clockwise, falls as b rises: covered where b > a * cot(sweep).
            if (sweep < std::numbers::pi_v<float>) {
                if (sweep <= 0.0F) {
                    continue;
                }
                low = std::max(low, a / std::tan(sweep));
            }
        } else {
            const float past = sweep - 2.0F * std::numbers::pi_v<float>; // in (-2pi, 0]
            if (past <= -std::numbers::pi_v<float>) {
                continue;
            }
            if (past < 0.0F) {
                high = std::min(high, a * std::cos(past) / std::sin(past));
            }
        }
        if (high > low) {
            emit(a0, columnWidth, low, high - low);
        }
    }
}

} // namespace

int Image::DrawOrder() const {
    return Canvas::SortingOrderFor(GetGameObject());
}

void Image::Draw(DrawList2D& list) const {
    const auto* rectTransform = RectTransform::Of(&GetTransform());
    if (!rectTransform) {
        return;
    }
    const float alpha = CanvasGroup::EffectiveAlpha(GetGameObject());
    if (alpha <= 0.0F || color.a * tint.a <= 0.0F) {
        return;
    }
    const float scale = rectTransform->PixelsPerUnit();

    Quad2D quad;
    quad.rect = rectTransform->ScreenRect();
    quad.uv = {0.0F, 0.0F, 1.0F, 1.0F};
    if (!sprite.empty()) {
        if (const SpriteInfo* info = SpriteAtlas::Instance().Find(sprite)) {
            quad.page = TexturePage::Sprites;
            quad.uv = info->uv;
            if (preserveAspect && info->aspect > 0.0F && quad.rect.height > 0.0F) {
                const float rectAspect = quad.rect.width / quad.rect.height;
                if (rectAspect > info->aspect) {
                    const float width = quad.rect.height * info->aspect;
                    quad.rect.x += 0.5F * (quad.rect.width - width);
                    quad.rect.width = width;
                } else {
                    const float height = quad.rect.width / info->aspect;
                    quad.rect.y += 0.5F * (quad.rect.height - height);
                    quad.rect.height = height;
                }
            }
        }
    }
    quad.color = Tinted(color, tint, alpha);
    quad.colorTop = Tinted(gradientTop.value_or(color), tint, alpha);
    quad.cornerRadius = cornerRadius * scale;
    quad.outlineWidth = outlineWidth * scale;
    quad.outlineColor = Tinted(outlineColor, tint, alpha);
    quad.shadowSoftness = shadowSoftness * scale;
    quad.shadowOffset = shadowOffset * scale;
    quad.shadowColor = Faded(shadowColor, alpha * tint.a);
    quad.clip = RectMask::ClipFor(GetGameObject());

    const float amount = std::clamp(fillAmount, 0.0F, 1.0F);
    if (type == ImageType::Simple || amount >= 1.0F) {
        list.Add(quad);
        return;
    }
    if (amount <= 0.0F) {
        return;
    }
    const Rect whole = quad.rect;
    const Rect wholeUv = quad.uv;
    if (fillMethod == FillMethod::Horizontal) {
        Rect part = whole;
        part.width = whole.width * amount;
        if (fillOrigin == FillOrigin::Origin1) {
            part.x = whole.x + whole.width - part.width;
        }
        quad.rect = part;
        quad.uv = SubUv(whole, wholeUv, part);
        list.Add(quad);
        return;
    }
    // A pie: in a frame whose b axis points at the origin edge and whose a axis is where the sweep goes
    // first, then mapped back onto the screen's axes.
    const Vector2 centre(whole.x + 0.5F * whole.width, whole.y + 0.5F * whole.height);
    const float mirror = fillClockwise ? 1.0F : -1.0F;
    Vector2 axisA{mirror, 0.0F};
    Vector2 axisB{0.0F, 1.0F};
    switch (fillOrigin) {
    case FillOrigin::Origin0:
        axisB = {0, -1};
        axisA = {-mirror, 0};
        break;
    case FillOrigin::Origin1:
        axisB = {1, 0};
        axisA = {0, -mirror};
        break;
    case FillOrigin::Origin2:
        axisB = {0, 1};
        axisA = {mirror, 0};
        break;
    case FillOrigin::Origin3:
        axisB = {-1, 0};
        axisA = {0, mirror};
        break;
    }
    const bool swapped = axisA.x == 0.0F;
    const float halfA = 0.5F * (swapped ? whole.height : whole.width);
    const float halfB = 0.5F * (swapped ? whole.width : whole.height);
    quad.cornerRadius = 0.0F;
    quad.outlineWidth = 0.0F;
    quad.shadowSoftness = 0.0F;
    // Neighbouring strips overlap by a pixel: each quad's edge is antialiased, and abutting edges would
    // leave faint seams.
    constexpr float seamOverlap = 1.0F;
    RadialStrips(halfA, halfB, amount, [&](float a, float width, float b, float height) {
        width = std::min(width + seamOverlap, halfA - a);
        const Vector2 p0 = centre + axisA * a + axisB * b;
        const Vector2 p1 = centre + axisA * (a + width) + axisB * (b + height);
        const Vector2 low = glm::min(p0, p1);
        const Vector2 high = glm::max(p0, p1);
        quad.rect = {low.x, low.y, high.x - low.x, high.y - low.y};
        quad.uv = SubUv(whole, wholeUv, quad.rect);
        list.Add(quad);
    });
}

} // namespace Engine
