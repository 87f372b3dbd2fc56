/*
 * Checks where rects end up on the screen and in the world, given their anchors, pivots, offsets,
 * scales and the canvas scaler. Expected values are worked out by hand from a 1080 x 1920
 * reference, with y pointing up and the origin in the lower left corner. Rects are read straight
 * after a setter or a change of screen size, without a step between, so layouts must be brought up
 * to date when asked for. The last test compares such kept layouts with ones worked out from
 * nothing.
 */
#include "engine/render/Camera.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using Engine::Rect;
using Engine::RectTransform;
using Engine::Screen;
using Engine::Vector2;
using Engine::Vector3;
using TestSupport::ExpectRectNear;

// Adds nothing to the UI fixture except a name to group the tests under.
class RectTransformTest : public TestSupport::UiTest {};

// One rect with its expected place on two screens of different shape, so that anchors, which
// follow the shape, can be told from fixed offsets.
struct LayoutCase {
    std::string name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    bool nestedInStretched; // placed under the stretched rect of the first case
    Rect at540x960;         // screen pixels: scale 0.5, canvas 1080x1920
    Rect at1080x1440;       // scale 1, canvas 1080x1440
};

// A size is the anchors' share of the parent plus the size delta. The stretched rect is 1080 - 40
// = 1040 units wide, which is 520 pixels at scale 0.5. The nested one takes half of those 1040, so
// it is 260 pixels wide and starts at 5 + 260 = 265.
TEST_F(RectTransformTest, ScreenRectsFollowAnchorsPivotsAndTheScreen) {
    const std::vector<LayoutCase> cases = {
        // Offsets (10, 20) and (-30, -40) from the canvas's edges.
        {"stretched",
         {0, 0},
         {1, 1},
         {0.5F, 0.5F},
         {-10, -10},
         {-40, -60},
         false,
         {5, 10, 520, 930},
         {10, 20, 1040, 1380}},
        {"top right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-50, -60},
         {200, 100},
         false,
         {415, 880, 100, 50},
         {830, 1280, 200, 100}},
        {"centred, pivot top left",
         {0.5F, 0.5F},
         {0.5F, 0.5F},
         {0, 1},
         {0, 0},
         {300, 200},
         false,
         {270, 380, 150, 100},
         {540, 520, 300, 200}},
        {"nested bottom right half",
         {0.5F, 0},
         {1, 0},
         {0.5F, 0},
         {0, 10},
         {0, 100},
         true,
         {265, 15, 260, 50},
         {530, 30, 520, 100}},
    };
    RectTransform& canvas = MakeCanvas();
    std::vector<RectTransform*> rects;
    for (const LayoutCase& c : cases) {
        // Needs the stretched case to stay first in the table, because a nested rect is placed
        // under the first one made.
        RectTransform& rect = MakeRect(c.nestedInStretched ? *rects.front() : canvas, c.name);
        rect.SetAnchorMin(c.anchorMin);
        rect.SetAnchorMax(c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.anchoredPosition);
        rect.SetSizeDelta(c.sizeDelta);
        rects.push_back(&rect);
    }
    for (const bool portrait : {true, false}) {
        // The rects were laid out by nobody yet or for the other screen, and no step follows, so
        // ScreenRect has to notice the new size itself.
        Screen::SetSize(portrait ? 540 : 1080, portrait ? 960 : 1440);
        for (std::size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(cases[i].name + (portrait ? " at 540x960" : " at 1080x1440"));
            const Rect expected = portrait ? cases[i].at540x960 : cases[i].at1080x1440;
            ExpectRectNear(rects[i]->ScreenRect(), expected);
            // The own-space rect is the same size in canvas units, with the pivot at the origin.
            const float scale = portrait ? 0.5F : 1.0F;
            // For the rect with its pivot at the top left this is {0, -200, 300, 200} on both
            // screens: the rect hangs below its origin.
            const Rect own = rects[i]->GetRect();
            ExpectRectNear(own, {-cases[i].pivot.x * expected.width / scale,
                                 -cases[i].pivot.y * expected.height / scale, expected.width / scale,
                                 expected.height / scale});
        }
    }
}

// ScreenRect gives the upright box around the turned rect. The child is 200 x 100 pixels about
// (270, 480), and a quarter turn swaps the sides to 100 x 200 about the same centre.
TEST_F(RectTransformTest, ScaleAndRotationOfAParentApplyToItsChildren) {
    RectTransform& canvas = MakeCanvas();
    RectTransform& parent = MakeRect(canvas, "parent");
    parent.SetSizeDelta({200, 100});
    RectTransform& child = MakeRect(parent, "child");
    child.Stretch();
    parent.SetLocalScale({2, 2, 1});
    // 200x100 canvas units doubled, at scale 0.5, about the screen's centre.
    ExpectRectNear(child.ScreenRect(), {170, 430, 200, 100});
    parent.SetLocalEulerAngles({0, 0, 90});
    ExpectRectNear(child.ScreenRect(), {220, 380, 100, 200});
}

// The same rect can be given by position and size delta or by its two offsets, and the pivot links
// the two. With pivot (0, 0) the offsets are (30, -20) and (-20, 60). With a centred pivot half of
// the size delta moves over, which makes them (55, -60) and (5, 20).
TEST_F(RectTransformTest, OffsetsAndSizeDeltaDescribeTheSameRect) {
    RectTransform& canvas = MakeCanvas();
    for (const Vector2 pivot : {Vector2(0, 0), Vector2(0.5F, 0.5F), Vector2(1, 0.25F)}) {
        // Only labels a failure: the pivots give 0, 5.5 and 10.25.
        SCOPED_TRACE(pivot.x * 10 + pivot.y);
        RectTransform& rect = MakeRect(canvas);
        rect.SetAnchorMin({0.2F, 0.1F});
        rect.SetAnchorMax({0.6F, 0.9F});
        rect.SetPivot(pivot);
        rect.SetAnchoredPosition({30, -20});
        rect.SetSizeDelta({-50, 80});
        const Rect before = rect.ScreenRect();
        const Vector2 offsetMin = rect.OffsetMin();
        const Vector2 offsetMax = rect.OffsetMax();
        // The offsets are the corners' distances from their anchors.
        const Rect parent = canvas.GetRect();
        const Rect own = rect.GetRect();
        // The local position is that of the pivot. Adding the own rect's corner leads to the lower
        // left corner, and taking off the parent's corner measures it from the parent's lower left
        // instead of its pivot.
        const Vector2 lowerLeft =
            Vector2(rect.LocalPosition()) + Vector2(own.x, own.y) - Vector2(parent.x, parent.y);
        EXPECT_NEAR(lowerLeft.x - 0.2F * parent.width, offsetMin.x, 1e-2F);
        EXPECT_NEAR(lowerLeft.y - 0.1F * parent.height, offsetMin.y, 1e-2F);
        // The distance between the offsets is what the size has beyond the anchors' span: 382 -
        // 432 = -50 in width, which is the size delta.
        EXPECT_NEAR(offsetMax.x - offsetMin.x, own.width - 0.4F * parent.width, 1e-2F);

        // Setting them back on a fresh rect gives the same size delta, position and rect.
        RectTransform& copy = MakeRect(canvas);
        copy.SetAnchorMin({0.2F, 0.1F});
        copy.SetAnchorMax({0.6F, 0.9F});
        copy.SetPivot(pivot);
        // Anchors and pivot are set before the offsets, which are measured from the anchors and
        // turned into a position through the pivot.
        copy.SetOffsetMin(offsetMin);
        copy.SetOffsetMax(offsetMax);
        EXPECT_NEAR(copy.SizeDelta().x, -50, 1e-3F);
        EXPECT_NEAR(copy.SizeDelta().y, 80, 1e-3F);
        EXPECT_NEAR(copy.AnchoredPosition().x, 30, 1e-3F);
        EXPECT_NEAR(copy.AnchoredPosition().y, -20, 1e-3F);
        ExpectRectNear(copy.ScreenRect(), before);

        // Axis 0 is the width. The call sets the final width, not the delta, so with anchors 432
        // units apart the size delta has to become 123 - 432 = -309.
        copy.SetSizeWithCurrentAnchors(0, 123);
        EXPECT_NEAR(copy.GetRect().width, 123, 1e-3F);
    }
}

// The local and the anchored position describe the same place, so a change to one has to show in
// the other. Moving by (5, -5) turns (10, 20) into (15, 15), and 15 units are 7.5 pixels to the
// right of the centre.
TEST_F(RectTransformTest, MovingTheLocalPositionMovesTheAnchoredPosition) {
    RectTransform& rect = MakeRect(MakeCanvas());
    rect.SetAnchoredPosition({10, 20});
    const Vector3 local = rect.LocalPosition();
    rect.SetLocalPosition(local + Vector3(5, -5, 0));
    EXPECT_NEAR(rect.AnchoredPosition().x, 15, 1e-3F);
    EXPECT_NEAR(rect.AnchoredPosition().y, 15, 1e-3F);
    EXPECT_NEAR(rect.ScreenPosition().x, 270 + 7.5F, 1e-3F);
    // A scale is no move, even when the mirrored position is stale after the parent changed.
    RectTransform& child = MakeRect(rect, "child");
    child.SetAnchorMin({1, 1});
    child.SetAnchorMax({1, 1});
    // This moves the corner that the child is anchored to, and nothing asks for the child's place
    // before its scale is set. If setting the scale took the old local position for a move, the
    // anchored position would no longer be 0.
    rect.SetSizeDelta({300, 300});
    child.SetLocalScale({1.5F, 1.5F, 1});
    EXPECT_NEAR(child.AnchoredPosition().x, 0, 1e-3F);
    // The parent's centre is at 277.5 and its right edge is 150 units, or 75 pixels, further on.
    EXPECT_NEAR(child.ScreenPosition().x, 277.5F + 75, 1e-3F);
}

// The factor is pixels per canvas unit.
struct ScalerCase {
    int width, height;
    Engine::ScreenMatchMode mode;
    float match;
    float factor;
};

// Matching blends the width ratio and the height ratio, and Expand and Shrink take the smaller and
// the larger of them. At 1920 x 1080 the ratios are 16/9 and 9/16. A match of 0.5 gives exactly 1,
// their geometric mean, where a plain average would give about 1.17.
TEST_F(RectTransformTest, TheScalerFitsTheReferenceResolutionToTheScreen) {
    using Mode = Engine::ScreenMatchMode;
    constexpr Mode Match = Mode::MatchWidthOrHeight;
    const std::vector<ScalerCase> cases = {
        {540, 960, Match, 0, 0.5F},
        {1080, 1920, Match, 0, 1},
        {1080, 1920, Match, 1, 1},
        {1920, 1080, Match, 0, 16.0F / 9.0F},
        {1920, 1080, Match, 1, 0.5625F},
        {1920, 1080, Match, 0.5F, 1},
        // A tablet: expanding goes by the height (canvas 1440 x 1920), shrinking by the width (1080 x 1440).
        {1200, 1600, Mode::Expand, 0, 1200.0F / 1440.0F},
        {1200, 1600, Mode::Shrink, 0, 1200.0F / 1080.0F},
        // A tall phone: the other way round (1080 x 2400 and 864 x 1920); the match is ignored.
        {1080, 2400, Mode::Expand, 1, 1},
        {1080, 2400, Mode::Shrink, 0, 1.25F},
        {540, 960, Mode::Expand, 0, 0.5F},
        {1920, 1080, Mode::Expand, 0, 0.5625F},
    };
    RectTransform& canvas = MakeCanvas();
    auto& scaler = *canvas.GetComponent<Engine::CanvasScaler>();
    for (const ScalerCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " mode " +
                     std::to_string(static_cast<int>(c.mode)) + " match " + std::to_string(c.match));
        // One scaler serves the whole table, so each case sets the screen, the mode and the match
        // again.
        Screen::SetSize(c.width, c.height);
        scaler.SetMatchMode(c.mode);
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler.ScaleFactor(), c.factor, 1e-4F);
        // The canvas is the screen divided by the factor: 1200 x 1600 when expanding is 1440 x
        // 1920 units.
        const Rect rect = canvas.GetRect();
        EXPECT_NEAR(rect.width, static_cast<float>(c.width) / c.factor, 1e-2F);
        EXPECT_NEAR(rect.height, static_cast<float>(c.height) / c.factor, 1e-2F);
        // Whatever the factor, the canvas must cover exactly the whole screen.
        ExpectRectNear(canvas.ScreenRect(), {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)},
                       1e-2F);
    }
}

// Expanding keeps the whole reference area on the canvas and shrinking keeps the canvas inside it, both
// touching it on one side, whatever the screen's shape; a screen without pixels scales by 1.
TEST_F(RectTransformTest, TheExpandingScalerKeepsTheWholeReferenceAreaOnEveryShape) {
    using Engine::CanvasScaler;
    using Mode = Engine::ScreenMatchMode;
    const Vector2 reference{1080, 1920};
    const Vector2 screens[] = {{540, 960},   {1200, 1600}, {1080, 2400}, {768, 1024},
                               {1440, 3200}, {2048, 1536}, {1920, 1080}, {333, 2000}};
    for (const Vector2 screen : screens) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        // Dividing the screen by the factor gives the canvas size. For 768 x 1024 the smaller
        // ratio is 0.533, which gives 1440 x 1920.
        const Vector2 expanded = screen / CanvasScaler::ScaleFactorFor(screen, reference, Mode::Expand);
        EXPECT_GE(expanded.x, reference.x - 0.01F);
        EXPECT_GE(expanded.y, reference.y - 0.01F);
        // The smaller surplus must be zero, so one side fits exactly. In the example the surpluses
        // are 360 and 0.
        EXPECT_NEAR(std::min(expanded.x - reference.x, expanded.y - reference.y), 0.0F, 0.01F);
        const Vector2 shrunk = screen / CanvasScaler::ScaleFactorFor(screen, reference, Mode::Shrink);
        EXPECT_LE(shrunk.x, reference.x + 0.01F);
        EXPECT_LE(shrunk.y, reference.y + 0.01F);
        // The same from the other side: shrinking 768 x 1024 gives 1080 x 1440, so the differences
        // are 0 and -480 and the larger one is zero.
        EXPECT_NEAR(std::max(shrunk.x - reference.x, shrunk.y - reference.y), 0.0F, 0.01F);
    }
    // A side of zero, in the screen or in the reference, gives the neutral factor 1, so callers
    // can divide by it.
    EXPECT_EQ(CanvasScaler::ScaleFactorFor({0, 960}, reference, Mode::Expand), 1.0F);
    EXPECT_EQ(CanvasScaler::ScaleFactorFor({540, 960}, {1080, 0}, Mode::Shrink), 1.0F);
}

// Projects the world positions back through the camera and expects the pixels that an overlay
// canvas would have used. The camera is moved and turned so that a mix-up of world and camera axes
// cannot pass unnoticed.
TEST_F(RectTransformTest, CameraCanvasRectsSitOnThePlaneAlongTheirScreenRays) {
    Engine::GameObject& cameraObject = Engine::GameObject::Create("camera");
    cameraObject.GetTransform().SetPosition({1, 2, -3});
    cameraObject.GetTransform().SetEulerAngles({20, 10, 0});
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    RectTransform& canvasRect = MakeCanvas();
    auto& canvas = *canvasRect.GetComponent<Engine::Canvas>();
    canvas.renderMode = Engine::CanvasRenderMode::ScreenSpaceCamera;
    canvas.worldCamera = &camera;
    canvas.planeDistance = 12;
    for (const Vector2 anchor : {Vector2(0.5F, 0.5F), Vector2(0.1F, 0.9F), Vector2(0.8F, 0.2F)}) {
        RectTransform& cell = MakeRect(canvasRect);
        cell.SetAnchorMin(anchor);
        cell.SetAnchorMax(anchor);
        cell.SetSizeDelta({80, 80});
        // A cell sits with its pivot on its anchor, so it must land at the anchor's share of the
        // 540 x 960 screen. The z of the result is the depth before the camera, which is the plane
        // distance.
        const Vector3 back = camera.WorldToScreenPoint(cell.WorldPosition());
        EXPECT_NEAR(back.x, anchor.x * 540, 1e-2F);
        EXPECT_NEAR(back.y, anchor.y * 960, 1e-2F);
        EXPECT_NEAR(back.z, 12, 1e-3F);
        const auto corners = cell.GetWorldCorners();
        const Vector3 lowerLeft = camera.WorldToScreenPoint(corners[0]);
        // The cell is 80 units or 40 pixels wide, so its lower left corner, the first of the
        // corners, lies 20 pixels from its centre.
        EXPECT_NEAR(lowerLeft.x, anchor.x * 540 - 20, 1e-2F);
        EXPECT_NEAR(lowerLeft.y, anchor.y * 960 - 20, 1e-2F);
    }
}

// Every change is made to rects whose layouts have just been worked out, and the results read
// after it must equal those read after dropping everything kept. A setter that fails to mark the
// rects below it as outdated shows up as a difference.
TEST_F(RectTransformTest, KeptLayoutsFollowEveryChangeAboveThem) {
    RectTransform& canvas = MakeCanvas();
    RectTransform& panel = MakeRect(canvas, "panel");
    panel.SetSizeDelta({600, 400});
    RectTransform& row = MakeRect(panel, "row");
    row.SetAnchorMin({0, 0.5F});
    row.SetAnchorMax({1, 0.5F});
    row.SetSizeDelta({-20, 80});
    RectTransform& label = MakeRect(row, "label");
    label.Stretch();
    RectTransform& other = MakeRect(panel, "other");
    // A rect under a plain transform lays out on its own, whatever the rects above do.
    Engine::GameObject& holder = Engine::GameObject::Create("holder");
    holder.GetTransform().SetParent(&row, false);
    RectTransform& loose = MakeRect(canvas, "loose");
    loose.SetParent(&holder.GetTransform(), false);
    const std::vector<RectTransform*> rects = {&canvas, &panel, &row, &label, &other, &loose};

    // The changes are never undone, so later rows run on a panel that is already moved, scaled and
    // turned.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"as made", [] {}},
        {"the panel grows",
         [&] {
             panel.SetSizeDelta({700, 500});
         }},
        {"the panel slides",
         [&] {
             panel.SetAnchoredPosition({30, -40});
         }},
        {"the panel is moved by its local position",
         [&] {
             panel.SetLocalPosition({10, 20, 0});
         }},
        {"the panel is scaled",
         [&] {
             panel.SetLocalScale({1.5F, 1.5F, 1});
         }},
        {"the panel turns",
         [&] {
             panel.SetLocalEulerAngles({0, 0, 30});
         }},
        {"the row's pivot moves",
         [&] {
             row.SetPivot({0, 1});
         }},
        {"the row is offset",
         [&] {
             row.SetOffsetMin({5, -50});
         }},
        {"the label is scaled",
         [&] {
             label.SetLocalScale({0.5F, 2, 1});
         }},
        {"the siblings change places", [&] { other.SetAsFirstSibling(); }},
        {"the screen turns", [] { Screen::SetSize(960, 540); }},
        {"the scaler changes",
         [&] { canvas.GetComponent<Engine::CanvasScaler>()->SetMatchWidthOrHeight(1); }},
        {"the scaler's mode changes",
         [&] { canvas.GetComponent<Engine::CanvasScaler>()->SetMatchMode(Engine::ScreenMatchMode::Shrink); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        // What each rect kept since the last change must be what working everything out afresh gives.
        std::vector<Rect> kept;
        // All rects are read before anything is dropped, since the call below would hide an
        // outdated one.
        for (const RectTransform* rect : rects) {
            kept.push_back(rect->ScreenRect());
        }
        // The reads that follow fill the kept layouts again, which gives the next change something
        // to make outdated.
        RectTransform::InvalidateAll();
        for (std::size_t i = 0; i < rects.size(); ++i) {
            // Compared exactly, without a tolerance, because both sides come from the same
            // calculation on the same values.
            EXPECT_EQ(kept[i], rects[i]->ScreenRect()) << rects[i]->GetGameObject().Name();
        }
    }
}

} // namespace
