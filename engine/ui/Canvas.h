#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace Engine {

class Camera;
class GameObject;

enum class CanvasRenderMode : std::uint8_t { ScreenSpaceOverlay, ScreenSpaceCamera };

// The root of a UI tree, on an object with a RectTransform. Its rect covers the screen in canvas units
// (pixels over the scale factor of a CanvasScaler beside it). In camera mode every rect also has a world
// position at planeDistance in front of worldCamera. Everything under it draws at sortingOrder.
class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    Camera* worldCamera = nullptr;
    float planeDistance = 100.0F;
    int sortingOrder = 0;

    // Canvas units to pixels: the CanvasScaler's factor, else 1.
    [[nodiscard]] float ScaleFactor() const;
    // Makes every layout be worked out afresh at its next use.
    static void ForceUpdateCanvases();
    // The sorting order that an object's graphics draw at: its nearest canvas's, else 0.
    [[nodiscard]] static int SortingOrderFor(const GameObject& object);

protected:
    // A canvas coming or going changes the frame that the rects under it lay out in.
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
