#include "engine/ui/CanvasScaler.h"

#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    _referenceResolution = resolution;
    RectTransform::InvalidateAll();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    _match = std::clamp(match, 0.0F, 1.0F);
    RectTransform::InvalidateAll();
}

float CanvasScaler::ScaleFactor() const {
    if (_referenceResolution.x <= 0.0F || _referenceResolution.y <= 0.0F || Screen::Width() <= 0 ||
        Screen::Height() <= 0) {
        return 1.0F;
    }
    // Blending in log space makes a half match of a screen twice as wide and half as high come out at 1.
    const float byWidth = std::log2(static_cast<float>(Screen::Width()) / _referenceResolution.x);
    const float byHeight = std::log2(static_cast<float>(Screen::Height()) / _referenceResolution.y);
    return std::exp2(byWidth + (byHeight - byWidth) * _match);
}

void CanvasScaler::OnEnable() {
    RectTransform::InvalidateAll();
}

void CanvasScaler::OnDisable() {
    RectTransform::InvalidateAll();
}

} // namespace Engine
