#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <string>

namespace Engine {
class CanvasScaler;
class GameObject;
class Image;
class RectTransform;
} // namespace Engine

namespace Content::Look {

// The frame of a screen: a canvas laid out in the 1080 x 1920 portrait reference, the event system that sends
// it the pointer, and the warm gradient behind everything.
//
// Every screen of the game scales the same way: as large as the whole reference area fits the window. On a
// phone of 9:16 the canvas is the reference; on a wider screen (a tablet) it is as high and wider, on a
// taller one as wide and higher. What a layout puts inside the reference area is thus never cut off, the
// extra room goes between what is anchored to opposite edges, and whatever fills the canvas fills the window.
class ScreenBuilder {
public:
    static constexpr Engine::Vector2 ReferenceResolution{1080.0F, 1920.0F};

    static Engine::RectTransform& Canvas(std::string name, int sortingOrder = 0);
    // Gives a canvas's object the game's scaling (for canvases built outside Canvas, as the HUD's and the
    // windows' roots in the camera's space).
    static Engine::CanvasScaler& AddScaler(Engine::GameObject& canvas);
    // Pixels per canvas unit of the game's screens on a window of that size: what AddScaler's scaler gives,
    // for code that must agree with the canvas before one exists.
    [[nodiscard]] static float ScaleFactorFor(int screenWidth, int screenHeight);
    // The canvas's size in its units on a window of that size.
    [[nodiscard]] static Engine::Vector2 CanvasSizeFor(int screenWidth, int screenHeight);
    // Makes one if the scene has no event system yet.
    static void EnsureEventSystem();
    // A full-screen gradient as the first child of the canvas, so that it draws below the rest.
    static Engine::Ref<Engine::Image> Background(Engine::RectTransform& canvas);
};

} // namespace Content::Look
