#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/DrawList2D.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Engine {

enum class ImageType : std::uint8_t { Simple, Filled };
enum class FillMethod : std::uint8_t { Horizontal, Radial360 };
// Horizontal: 0 left, 1 right. Radial360: 0 bottom, 1 right, 2 top, 3 left.
enum class FillOrigin : std::uint8_t { Origin0, Origin1, Origin2, Origin3 };

// A rectangle of UI: a sprite from the atlas, or (no sprite) a shape with rounded corners, an outline, a
// vertical gradient and a soft shadow. Filled images show part of themselves: a horizontal bar, or a pie
// swept from an edge.
class Image : public Component, public IDrawable2D {
public:
    std::string sprite; // atlas name; empty: a shape
    Color color = Color::White();
    // Laid over every colour when drawing, by a button showing its state; the colours above stay as set.
    Color tint = Color::White();
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Origin0;
    bool fillClockwise = true;
    float fillAmount = 1.0F;
    bool preserveAspect = false;
    bool raycastTarget = true;

    float cornerRadius = 0.0F; // canvas units, like the ones below
    float outlineWidth = 0.0F;
    Color outlineColor = Color::Clear();
    std::optional<Color> gradientTop; // the top colour of a vertical gradient from color
    float shadowSoftness = 0.0F;
    Vector2 shadowOffset{0.0F, 0.0F};
    Color shadowColor = Color::Clear();

    [[nodiscard]] int DrawOrder() const override;
    void Draw(DrawList2D& list) const override;
};

} // namespace Engine
