#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>

namespace Engine {

// How a canvas scaler sizes the reference resolution to a screen of another shape.
enum class ScreenMatchMode : std::uint8_t {
    // By the width, the height, or (match between 0 and 1) a geometric blend of the two: on another aspect
    // one side of the reference area reaches past the screen's edges.
    MatchWidthOrHeight,
    // The largest scale at which the whole reference area fits: the canvas is the reference area grown along
    // one axis, so a layout made for the reference is never cut off, and the extra room goes to what is
    // anchored to the edges.
    Expand,
    // The smallest scale at which the reference area covers the screen: the canvas is the reference area
    // cut down along one axis.
    Shrink,
};

// Scales a canvas so that a layout made for the reference resolution suits the screen.
class CanvasScaler : public Component {
public:
    [[nodiscard]] Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution);
    [[nodiscard]] ScreenMatchMode MatchMode() const { return _mode; }
    void SetMatchMode(ScreenMatchMode mode);
    [[nodiscard]] float MatchWidthOrHeight() const { return _match; }
    // Used by MatchWidthOrHeight only.
    void SetMatchWidthOrHeight(float match);

    // Pixels per canvas unit for the current screen.
    [[nodiscard]] float ScaleFactor() const;
    // The same rule for any screen, for code that must agree with a canvas before one exists (a camera
    // framed between bands of the UI). 1 where either size is not positive.
    [[nodiscard]] static float ScaleFactorFor(Vector2 screen, Vector2 reference, ScreenMatchMode mode,
                                              float match = 0.0F);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 _referenceResolution{1080.0F, 1920.0F};
    ScreenMatchMode _mode = ScreenMatchMode::MatchWidthOrHeight;
    float _match = 0.0F;
};

} // namespace Engine
