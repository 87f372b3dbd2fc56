#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

// Scales a canvas so that a layout made for the reference resolution fits the screen: by the width, the
// height, or (match between 0 and 1) a geometric blend of the two.
class CanvasScaler : public Component {
public:
    [[nodiscard]] Vector2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vector2 resolution);
    [[nodiscard]] float MatchWidthOrHeight() const { return _match; }
    void SetMatchWidthOrHeight(float match);

    // Pixels per canvas unit for the current screen.
    [[nodiscard]] float ScaleFactor() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 _referenceResolution{1080.0F, 1920.0F};
    float _match = 0.0F;
};

} // namespace Engine
