/*
 * Works out pixels per canvas unit from the screen and reference sizes. The factor is computed
 * afresh on each call, but rects keep layouts derived from it, so setters and enabling or
 * disabling invalidate them all.
 */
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

void CanvasScaler::SetMatchMode(ScreenMatchMode mode) {
    _mode = mode;
    RectTransform::InvalidateAll();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    _match = std::clamp(match, 0.0F, 1.0F);
    RectTransform::InvalidateAll();
}

float CanvasScaler::ScaleFactor() const {
    const Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    return ScaleFactorFor(screen, _referenceResolution, _mode, _match);
}

float CanvasScaler::ScaleFactorFor(Vector2 screen, Vector2 reference, ScreenMatchMode mode, float match) {
    // Guards the divisions below and keeps log2 away from zero and negative ratios.
    if (reference.x <= 0.0F || reference.y <= 0.0F || screen.x <= 0.0F || screen.y <= 0.0F) {
        return 1.0F;
    }
    // For a 1080x1920 reference on a 1080x2400 screen, byWidth is 1 and byHeight 1.25: Expand
    // gives 1, Shrink 1.25 and a match of 0.5 about 1.118.
    const float byWidth = screen.x / reference.x;
    const float byHeight = screen.y / reference.y;
    switch (mode) {
    case ScreenMatchMode::Expand:
        return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink:
        return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    // Blending in log space makes a half match of a screen twice as wide and half as high come out at 1.
    const float t = std::clamp(match, 0.0F, 1.0F);
    // Clamped above because callers of this static function may pass a match that never went
    // through the setter.
    return std::exp2(std::log2(byWidth) + (std::log2(byHeight) - std::log2(byWidth)) * t);
}

void CanvasScaler::OnEnable() {
    RectTransform::InvalidateAll();
}

void CanvasScaler::OnDisable() {
    RectTransform::InvalidateAll();
}

} // namespace Engine
