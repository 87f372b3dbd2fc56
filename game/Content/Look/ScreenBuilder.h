#pragma once

#include "engine/core/Ref.h"

#include <string>

namespace Engine {
class Image;
class RectTransform;
} // namespace Engine

namespace Content::Look {

// The frame of a screen: a canvas laid out in the 1080 x 1920 portrait reference and scaled to the window's
// width, the event system that sends it the pointer, and the warm gradient behind everything.
class ScreenBuilder {
public:
    static Engine::RectTransform& Canvas(std::string name, int sortingOrder = 0);
    // Makes one if the scene has no event system yet.
    static void EnsureEventSystem();
    // A full-screen gradient as the first child of the canvas, so that it draws below the rest.
    static Engine::Ref<Engine::Image> Background(Engine::RectTransform& canvas);
};

} // namespace Content::Look
