#include "engine/render/OverlayBatcher.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

std::array<std::uint8_t, 4> Bytes(const Color& c) {
    // Rounded to nearest by adding a half before truncating: far cheaper than a library round.
    const auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::clamp(v, 0.0F, 1.0F) * 255.0F + 0.5F);
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

bool IsEmpty(const Rect& r) {
    return !(r.width > 0.0F && r.height > 0.0F);
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Whether anything of a shape quad can show: its fill, its outline or its shadow.
bool Visible(const Quad2D& q) {
    if (q.page != TexturePage::None) {
        return q.color.a > 0.0F;
    }
    const bool fill = q.color.a > 0.0F || q.colorTop.a > 0.0F;
    const bool outline = q.outlineWidth > 0.0F && q.outlineColor.a > 0.0F;
    const bool shadow = q.shadowSoftness > 0.0F && q.shadowColor.a > 0.0F;
    return fill || outline || shadow;
}

} // namespace

void OverlayBatcher::Build(const DrawList2D& list) {
    _vertices.clear();
    _vertices.reserve(list.Quads().size() * 4);
    _batches.clear();
    _usesPage = {};
    for (const Quad2D& quad : list.Quads()) {
        if (IsEmpty(quad.rect) || !Visible(quad)) {
            continue;
        }
        const Rect clip = IsEmpty(quad.clip) ? Rect{} : quad.clip;
        AddQuad(quad, clip);
    }
}

void OverlayBatcher::AddQuad(const Quad2D& q, const Rect& clip) {
    // A shape reaches a pixel past its edge for the smoothing, and further for its shadow.
    float pad = 0.0F;
    if (q.page == TexturePage::None) {
        pad = 1.0F;
        if (q.shadowSoftness > 0.0F && q.shadowColor.a > 0.0F) {
            pad += q.shadowSoftness + std::max(std::abs(q.shadowOffset.x), std::abs(q.shadowOffset.y));
        }
    }
    const Rect area{q.rect.x - pad, q.rect.y - pad, q.rect.width + 2 * pad, q.rect.height + 2 * pad};
    if (!IsEmpty(clip) && !Overlaps(area, clip)) {
        return;
    }
    const auto quadIndex = static_cast<std::uint32_t>(_vertices.size() / 4);
    if (_batches.empty() || !(_batches.back().clip == clip)) {
        _batches.push_back({quadIndex, 0, clip});
    }
    ++_batches.back().quadCount;
    _usesPage[static_cast<std::size_t>(q.page)] = true;

    const Vector2 half(q.rect.width * 0.5F, q.rect.height * 0.5F);
    const Vector2 centre(q.rect.x + half.x, q.rect.y + half.y);
    OverlayVertex v{};
    v.shape = {half, q.cornerRadius, q.outlineWidth};
    v.shadow = {q.shadowOffset, q.shadowSoftness, static_cast<float>(q.page)};
    v.color = Bytes(q.color);
    v.colorTop = Bytes(q.colorTop);
    v.outlineColor = Bytes(q.outlineColor);
    v.shadowColor = Bytes(q.shadowColor);
    for (int index = 0; index < 4; ++index) {
        const bool right = (index & 1) != 0;
        const bool top = (index & 2) != 0;
        // Copied first and completed in place: building a whole vertex on the stack and copying it stalls on
        // reading back the halves just written.
        OverlayVertex& out = _vertices.emplace_back(v);
        out.position = {right ? area.x + area.width : area.x, top ? area.y + area.height : area.y};
        out.local = out.position - centre;
        out.uv = {right ? q.uv.x + q.uv.width : q.uv.x, top ? q.uv.y + q.uv.height : q.uv.y};
    }
}

} // namespace Engine
