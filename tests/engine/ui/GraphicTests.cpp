/*
 * Checks the quads that images and texts produce: their place, colour, clip, texture coordinates
 * and order. Some tests call Draw on one graphic with a list of their own, and others build the
 * whole world's render list through Render, where groups, canvases and siblings play together. The
 * canvas runs at half scale, so sizes set in canvas units come out halved in pixels. The last
 * tests cover text whose quads are kept between frames, both when something above it changes and
 * when the glyph atlas starts over.
 */
#include "engine/render/DrawList2D.h"
#include "engine/render/RenderList.h"
#include "engine/sprites/SpriteAtlas.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

using Engine::DrawList2D;
using Engine::FillMethod;
using Engine::FillOrigin;
using Engine::Image;
using Engine::ImageType;
using Engine::Rect;
using Engine::RectTransform;
using Engine::Vector2;
using TestSupport::ExpectRectNear;

// Adds an image maker and a way to collect the overlay's quads to the UI fixture.
class GraphicTest : public TestSupport::UiTest {
protected:
    // A 400x200 canvas-unit rect (200x100 pixels) centred on the screen.
    Image& MakeImage(RectTransform& parent, const std::string& name = "image") {
        RectTransform& rect = MakeRect(parent, name);
        rect.SetSizeDelta({400, 200});
        return rect.GetGameObject().AddComponent<Image>();
    }

    // Builds the list afresh on each call and returns the quads in drawing order. They are
    // returned by value because the list dies with the call.
    std::vector<Engine::Quad2D> Render() {
        Engine::RenderList list;
        Engine::BuildRenderList(World(), 540, 960, list);
        return list.overlay.Quads();
    }
};

// The two groups multiply to 0.5 * 0.4 = 0.2. The image's colour and shadow, both with alpha 0.5,
// end at 0.1, and the opaque gradient top ends at 0.2.
TEST_F(GraphicTest, NestedGroupAlphasMultiplyIntoEveryQuad) {
    RectTransform& canvas = MakeCanvas();
    canvas.GetGameObject().AddComponent<Engine::CanvasGroup>().alpha = 0.5F;
    RectTransform& panel = MakeRect(canvas, "panel");
    panel.GetGameObject().AddComponent<Engine::CanvasGroup>().alpha = 0.4F;
    Image& image = MakeImage(panel);
    image.color.a = 0.5F;
    image.gradientTop = Engine::Color{1, 0, 0, 1};
    image.shadowColor = Engine::Color{0, 0, 0, 0.5F};
    auto& label = MakeRect(panel, "label").GetGameObject().AddComponent<Engine::Text>();
    label.text = "Ab";
    label.GetTransform().GetGameObject().GetComponent<RectTransform>()->SetSizeDelta({300, 100});

    const auto quads = Render();
    // One quad for the image and one for each of the two letters. The image comes first because it
    // was made before the label.
    ASSERT_GE(quads.size(), 3U);
    EXPECT_NEAR(quads[0].color.a, 0.1F, 1e-5F);
    EXPECT_NEAR(quads[0].colorTop.a, 0.2F, 1e-5F);
    EXPECT_NEAR(quads[0].shadowColor.a, 0.1F, 1e-5F);
    for (std::size_t i = 1; i < quads.size(); ++i) {
        EXPECT_NEAR(quads[i].color.a, 0.2F, 1e-5F) << "glyph " << i;
    }
}

// Origin0 keeps the left part of the image and Origin1 the right part.
struct HorizontalCase {
    FillOrigin origin;
    float amount;
    float expectedX; // pixels; the full rect spans 170..370
    float expectedWidth;
};

// The texture must be cut by the same share as the quad, or the picture would be squeezed instead
// of uncovered. With Origin1 at 0.5 the quad starts at 270, so u0 is (270 - 170) / 200 = 0.5 and
// the coordinates start half way across the sprite.
TEST_F(GraphicTest, AHorizontalFillShrinksTheQuadAndItsTextureCoordinates) {
    const std::vector<HorizontalCase> cases = {{FillOrigin::Origin0, 0.5F, 170, 100},
                                               {FillOrigin::Origin1, 0.5F, 270, 100},
                                               {FillOrigin::Origin0, 0.25F, 170, 50},
                                               {FillOrigin::Origin1, 1.0F, 170, 200}};
    Image& image = MakeImage(MakeCanvas());
    image.sprite = "coin";
    const Engine::SpriteInfo* sprite = Engine::SpriteAtlas::Instance().Find("coin");
    // Ends the test here if the atlas has no such sprite, since the expected coordinates are read
    // through this pointer.
    ASSERT_NE(sprite, nullptr);
    image.type = ImageType::Filled;
    image.fillMethod = FillMethod::Horizontal;
    for (const HorizontalCase& c : cases) {
        // The sum only labels a failure and differs in each case: 170.5, 270.5, 170.25 and 171.
        SCOPED_TRACE(c.expectedX + c.amount);
        image.fillOrigin = c.origin;
        image.fillAmount = c.amount;
        DrawList2D list;
        image.Draw(list);
        ASSERT_EQ(list.Quads().size(), 1U);
        const Engine::Quad2D& quad = list.Quads()[0];
        ExpectRectNear(quad.rect, {c.expectedX, 430, c.expectedWidth, 100});
        const float u0 = (c.expectedX - 170) / 200;
        ExpectRectNear(quad.uv,
                       {sprite->uv.x + u0 * sprite->uv.width, sprite->uv.y,
                        sprite->uv.width * c.expectedWidth / 200, sprite->uv.height},
                       1e-5F);
    }
}

// With y pointing up, {1, -1} is the lower right quarter.
struct RadialCase {
    FillOrigin origin;
    Vector2 quadrant; // the sign of the covered quarter's offset from the centre
};

// The sweep runs clockwise. From the top (Origin2) it passes the upper right quarter first, from
// the right (Origin1) the lower right one, and so on round the rect.
TEST_F(GraphicTest, ARadialFillCoversTheQuarterAfterItsOrigin) {
    const std::vector<RadialCase> cases = {{FillOrigin::Origin2, {1, 1}},
                                           {FillOrigin::Origin1, {1, -1}},
                                           {FillOrigin::Origin0, {-1, -1}},
                                           {FillOrigin::Origin3, {-1, 1}}};
    Image& image = MakeImage(MakeCanvas());
    image.type = ImageType::Filled;
    image.fillMethod = FillMethod::Radial360;
    image.fillAmount = 0.25F;
    const Vector2 centre(270, 480);
    for (const RadialCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.origin));
        image.fillOrigin = c.origin;
        DrawList2D list;
        image.Draw(list);
        // Points on a grid over the 200x100 pixel rect, away from the quarter's edges, are covered exactly
        // when they lie in the quarter that the sweep passes first.
        for (float x = 172; x < 370; x += 6) {
            for (float y = 432; y < 530; y += 6) {
                const Vector2 offset = Vector2(x, y) - centre;
                // Points closer than 4 pixels to a centre line are left out, because there the
                // result would hang on how the quarter's edge is rounded.
                if (std::abs(offset.x) < 4 || std::abs(offset.y) < 4) {
                    continue;
                }
                // A positive product means that the offset and the quadrant have the same sign on
                // that axis.
                const bool inQuarter = offset.x * c.quadrant.x > 0 && offset.y * c.quadrant.y > 0;
                // The quarter may be made of several quads, so a point counts as covered when at
                // least one of them holds it.
                const bool covered =
                    std::any_of(list.Quads().begin(), list.Quads().end(), [&](const Engine::Quad2D& q) {
                        return q.rect.Contains({x, y});
                    });
                EXPECT_EQ(covered, inQuarter) << x << ", " << y;
            }
        }
    }
}

struct FitCase {
    Vector2 size; // canvas units
    bool shrinks;
};

// A size is right when the text fits at it and no longer fits one unit above it. The second half
// is checked only where the text shrank, since otherwise maxSize set the limit and not the box.
TEST_F(GraphicTest, BestFitShrinksTheTextUntilItFits) {
    const std::vector<FitCase> cases = {{{1000, 400}, false}, {{400, 120}, true}, {{200, 60}, true}};
    RectTransform& rect = MakeRect(MakeCanvas());
    auto& text = rect.GetGameObject().AddComponent<Engine::Text>();
    text.text = "Collect three of a kind";
    text.bestFit = true;
    text.minSize = 4;
    text.maxSize = 80;
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.size.x);
        rect.SetSizeDelta(c.size);
        const float size = text.ResolvedFontSize();
        EXPECT_EQ(size < text.maxSize, c.shrinks);
        Engine::TextStyle style;
        // ResolvedFontSize is in canvas units and the layout is done in pixels, so the font size
        // and the box are both halved.
        style.fontSize = size * 0.5F;
        const Vector2 box = c.size * 0.5F;
        const Vector2 fitted = Engine::TextLayout::Layout(text.text, style, box).preferredSize;
        EXPECT_LE(fitted.x, box.x + 0.01F);
        EXPECT_LE(fitted.y, box.y + 0.01F);
        if (c.shrinks) {
            style.fontSize = (size + 1) * 0.5F;
            const Vector2 bigger = Engine::TextLayout::Layout(text.text, style, box).preferredSize;
            EXPECT_TRUE(bigger.x > box.x || bigger.y > box.y);
        }
    }
}

// The font size stays at 40 and only the panel's scale changes, so growth can come only from the
// scale of the rect above the label.
TEST_F(GraphicTest, TextGrowsWithTheScalesAboveIt) {
    RectTransform& panel = MakeRect(MakeCanvas(), "panel");
    RectTransform& rect = MakeRect(panel, "label");
    rect.SetSizeDelta({400, 200});
    auto& text = rect.GetGameObject().AddComponent<Engine::Text>();
    text.text = "Ab";
    text.fontSize = 40;
    // Measures from the lowest glyph edge to the highest. With no quads the start values give a
    // negative height, which the assertion on plain catches before anything is divided by it.
    const auto height = [&] {
        DrawList2D list;
        text.Draw(list);
        float low = 1e9F;
        float high = -1e9F;
        for (const Engine::Quad2D& quad : list.Quads()) {
            low = std::min(low, quad.rect.y);
            high = std::max(high, quad.rect.y + quad.rect.height);
        }
        return high - low;
    };
    const float plain = height();
    ASSERT_GT(plain, 0);
    panel.SetLocalScale({2, 2, 1});
    // Glyph bitmaps snap to whole pixels: the ratio is near, not exactly, 2.
    EXPECT_NEAR(height() / plain, 2, 0.25F);
}

// The images in back are made as 1, 2, 3, and moving the third to index 0 gives 3, 1, 2. The front
// canvas was made first but has order 5, so its image comes last until back is raised to 9.
TEST_F(GraphicTest, ImagesDrawBySiblingIndexAndCanvasesBySortingOrder) {
    RectTransform& front = MakeCanvas("front", 5);
    RectTransform& back = MakeCanvas("back", 0);
    // Each image marks its quad by its corner radius.
    const auto mark = [&](RectTransform& parent, float id) { MakeImage(parent).cornerRadius = id; };
    mark(front, 10);
    mark(back, 1);
    mark(back, 2);
    mark(back, 3);
    back.GetChild(2).SetSiblingIndex(0);
    const auto order = [&] {
        std::vector<float> ids;
        for (const Engine::Quad2D& quad : Render()) {
            // The radius is halved on its way to pixels, so doubling it gives back the number set
            // by mark.
            ids.push_back(quad.cornerRadius * 2); // canvas units at scale 0.5
        }
        return ids;
    };
    EXPECT_EQ(order(), (std::vector<float>{3, 1, 2, 10}));
    back.GetComponent<Engine::Canvas>()->sortingOrder = 9;
    EXPECT_EQ(order(), (std::vector<float>{10, 3, 1, 2}));
}

// The viewport is 100 x 100 pixels about the centre (270, 480), which puts its corner at (220,
// 430). The image under it is wider, 170 to 370, so it really needs the clip. An empty rect means
// no clip.
TEST_F(GraphicTest, AMaskClipsTheGraphicsUnderIt) {
    RectTransform& canvas = MakeCanvas();
    RectTransform& viewport = MakeRect(canvas, "viewport");
    viewport.SetSizeDelta({200, 200});
    viewport.GetGameObject().AddComponent<Engine::RectMask>();
    Image& inside = MakeImage(viewport);
    Image& outside = MakeImage(canvas);
    DrawList2D list;
    inside.Draw(list);
    outside.Draw(list);
    ASSERT_EQ(list.Quads().size(), 2U);
    ExpectRectNear(list.Quads()[0].clip, {220, 430, 100, 100});
    EXPECT_EQ(list.Quads()[1].clip, Rect{});
}

// Compares a label that has drawn before with a new twin that has the same text and colour and
// fills the same panel. The changes pile up from row to row, so each is tested on top of those
// before it.
TEST_F(GraphicTest, KeptTextQuadsFollowEveryChangeThatMovesOrFadesThem) {
    RectTransform& canvas = MakeCanvas();
    auto& group = canvas.GetGameObject().AddComponent<Engine::CanvasGroup>();
    RectTransform& panel = MakeRect(canvas, "panel");
    panel.SetSizeDelta({500, 300});
    const auto makeLabel = [&panel](const std::string& name) -> Engine::Text& {
        RectTransform& rect = MakeRect(panel, name);
        rect.Stretch();
        return rect.GetGameObject().AddComponent<Engine::Text>();
    };
    Engine::Text& label = makeLabel("label");
    // The colour tag and the inline sprite make the label use more than one colour and more than
    // plain glyphs, so comparing colours and pages has a point.
    label.text = "Kept <color=#FF0000>quads</color> <sprite name=\"coin\">";
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"as made", [] {}},
        {"the panel slides",
         [&] {
             panel.SetAnchoredPosition({40, 25});
         }},
        {"the group fades", [&] { group.alpha = 0.5F; }},
        {"the text changes", [&] { label.text = "Другой текст"; }},
        {"the colour changes", [&] { label.color = Engine::Color::FromHex(0x2040FF); }},
        {"a mask clips the panel", [&] { panel.GetGameObject().AddComponent<Engine::RectMask>(); }},
        {"the panel narrows",
         [&] {
             panel.SetSizeDelta({150, 300});
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        Render(); // the label keeps what it placed
        change();
        // A twin that has never drawn shows what the label's quads must be now.
        Engine::Text& twin = makeLabel("twin");
        twin.text = label.text;
        twin.color = label.color;
        const auto quads = Render();
        // The twin is the later sibling and nothing else draws, so the first half of the quads is
        // the label's and the second half the twin's.
        ASSERT_EQ(quads.size() % 2, 0U);
        const std::size_t half = quads.size() / 2;
        // Without quads the loop below would check nothing and pass.
        ASSERT_GT(half, 0U);
        for (std::size_t i = 0; i < half; ++i) {
            const Engine::Quad2D& kept = quads[i];
            const Engine::Quad2D& fresh = quads[half + i];
            EXPECT_EQ(kept.rect, fresh.rect) << i;
            EXPECT_EQ(kept.uv, fresh.uv) << i;
            EXPECT_EQ(kept.color, fresh.color) << i;
            EXPECT_EQ(kept.clip, fresh.clip) << i;
            EXPECT_EQ(kept.page, fresh.page) << i;
        }
        // The twin has to be gone before the next row, or three labels would draw and the halves
        // would no longer match. The step lets the destruction take effect.
        Engine::Destroy(twin.GetGameObject());
        Step();
    }
}

// The atlas texels under a glyph quad hold some ink: the quad points at its own glyph.
bool QuadHasInk(const Engine::Quad2D& quad) {
    const Engine::GlyphAtlas& atlas = Engine::GlyphAtlas::Instance();
    // Texture coordinates are fractions of the atlas. Scaling back gives a value just beside a
    // whole texel, so it is rounded rather than cut off.
    const auto texel = [](float uv, int size) {
        return static_cast<int>(std::lround(uv * static_cast<float>(size)));
    };
    const int x0 = texel(quad.uv.x, atlas.Width());
    const int y0 = texel(quad.uv.y, atlas.Height());
    const int w = texel(quad.uv.width, atlas.Width());
    const int h = texel(quad.uv.height, atlas.Height());
    // A quad without area, or one that runs past the atlas's width or height, has no glyph of its
    // own. Returning here also keeps the loops from reading beyond those edges.
    if (w <= 0 || h <= 0 || x0 + w > atlas.Width() || y0 + h > atlas.Height()) {
        return false;
    }
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            // One value per texel, stored row by row, so the index is y * width + x.
            if (atlas.Pixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(atlas.Width()) +
                               static_cast<std::size_t>(x)] != 0) {
                return true;
            }
        }
    }
    return false;
}

// A new glyph size needs new bitmaps, so the pulsing label fills the atlas until it starts over.
// The steady label does not change, yet its kept quads must then be placed anew, or they would
// point at other glyphs or at empty texels.
TEST_F(GraphicTest, TextPulsingInSizeKeepsTheGlyphAtlasBoundedAndEveryLabelReadable) {
    RectTransform& canvas = MakeCanvas();
    // Drawn first, laid out once and kept while the pulsing label fills the atlas.
    RectTransform& steadyRect = MakeRect(canvas, "steady");
    steadyRect.SetSizeDelta({500, 100});
    auto& steady = steadyRect.GetGameObject().AddComponent<Engine::Text>();
    steady.text = "Уровень 12";
    RectTransform& panel = MakeRect(canvas, "panel");
    RectTransform& pulsingRect = MakeRect(panel, "pulsing");
    pulsingRect.SetSizeDelta({800, 300});
    auto& pulsing = pulsingRect.GetGameObject().AddComponent<Engine::Text>();
    pulsing.text = "Level complete! Отлично";
    pulsing.fontSize = 60;

    const Engine::GlyphAtlas& atlas = Engine::GlyphAtlas::Instance();
    int largest = 0;
    bool startedOver = false;
    for (int frame = 0; frame < 1200; ++frame) {
        // Sweeps the glyph size from 15 to 60 pixels and back, through some 180 quarter-pixel steps.
        const float phase = static_cast<float>(frame % 200) / 100.0F;
        // Rises from 0.5 to 2 in 100 frames and falls back in the next 100. At frame 50 the phase
        // is 0.5 and the scale 1.25, which makes the 60 unit font 60 * 0.5 * 1.25 = 37.5 pixels
        // high.
        const float scale = 0.5F + 1.5F * (phase < 1.0F ? phase : 2.0F - phase);
        panel.SetLocalScale({scale, scale, 1});
        // Read before the step and compared after Render, so a restart is noticed in whichever of
        // the two it happens. A lower height is the sign of one.
        const int before = atlas.Height();
        Step();
        const std::vector<Engine::Quad2D> quads = Render();
        largest = std::max(largest, atlas.Height());
        startedOver = startedOver || atlas.Height() < before;
        const auto glyphs = std::count_if(quads.begin(), quads.end(), [](const Engine::Quad2D& quad) {
            return quad.page == Engine::TexturePage::Glyphs;
        });
        // Spaces draw no quad: the steady text has 7 letters and 2 digits, and the pulsing one has
        // 5 + 9 + 7 characters.
        ASSERT_EQ(glyphs, 9 + 21) << "frame " << frame << ": every glyph of both labels drawn";
        for (const Engine::Quad2D& quad : quads) {
            ASSERT_TRUE(quad.page != Engine::TexturePage::Glyphs || QuadHasInk(quad)) << "frame " << frame;
        }
    }
    EXPECT_TRUE(startedOver) << "the sweep is long enough to fill the atlas";
    EXPECT_LE(largest, 2048);
}

} // namespace
