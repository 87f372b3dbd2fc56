/*
 * Sets up a canvas and rects for UI tests in a headless app, and compares rects within a
 * tolerance. A test makes a canvas first, then passes the returned rect as the parent of further
 * rects.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/HeadlessApp.h"

#include <gtest/gtest.h>
#include <string>

namespace TestSupport {

// A headless app with helpers to build canvases and rects.
class UiTest : public HeadlessAppTest {
protected:
    void TearDown() override {
        // The size is set through a static call, so it is put back before the base class tears
        // down, lest one test's size reach the next.
        Engine::Screen::SetSize(540, 960);
        HeadlessAppTest::TearDown();
    }

    // A canvas on a root rect, scaled from the portrait reference resolution by width.
    static Engine::RectTransform& MakeCanvas(const std::string& name = "canvas", int sortingOrder = 0) {
        Engine::GameObject& object = Engine::GameObject::Create(name);
        auto& rect = object.AddComponent<Engine::RectTransform>();
        object.AddComponent<Engine::Canvas>().sortingOrder = sortingOrder;
        object.AddComponent<Engine::CanvasScaler>();
        return rect;
    }

    static Engine::RectTransform& MakeRect(Engine::RectTransform& parent, const std::string& name = "rect") {
        Engine::GameObject& object = Engine::GameObject::Create(name);
        auto& rect = object.AddComponent<Engine::RectTransform>();
        // ScrollList finds its rows by child index, so it relies on successive calls attaching
        // rects in call order.
        rect.SetParent(&parent, false);
        return rect;
    }
};

// EXPECT_NEAR does not end the test, so one call can report several wrong sides. By default a
// width of 10.0005 matches 10, and 10.002 does not.
inline void ExpectRectNear(const Engine::Rect& actual, const Engine::Rect& expected,
                           float tolerance = 1e-3F) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

} // namespace TestSupport
