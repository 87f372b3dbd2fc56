/*
 * Feeds small draw lists to the batcher and checks the batches and vertices that come out. Quads
 * keep their order and share a batch until the clip changes, whatever texture page they use, and
 * quads that would leave no mark are dropped. Each one kept becomes four vertices carrying its
 * shape, shadow, colours and texture place. Build replaces the earlier result, so one batcher can
 * serve list after list.
 */
#include "engine/render/OverlayBatcher.h"

#include <gmock/gmock.h>
#include <vector>

namespace {

using Engine::Color;
using Engine::OverlayBatcher;
using Engine::Quad2D;
using Engine::Rect;
using Engine::TexturePage;

Quad2D Shape(Rect rect, Rect clip = {}) {
    Quad2D q;
    q.rect = rect;
    q.clip = clip;
    return q;
}

Quad2D Textured(Rect rect, TexturePage page, Rect clip = {}) {
    Quad2D q = Shape(rect, clip);
    q.page = page;
    // Left, top, width and height, so the far corner lies at (0.5, 0.625).
    q.uv = {0.25F, 0.5F, 0.25F, 0.125F};
    return q;
}

std::vector<std::uint32_t> BatchSizes(const OverlayBatcher& batcher) {
    std::vector<std::uint32_t> sizes;
    for (const Engine::OverlayBatch& b : batcher.Batches()) {
        sizes.push_back(b.quadCount);
    }
    return sizes;
}

// Three unclipped quads, two inside the scroll area and two unclipped again give 3, 2, 2. The last
// two cannot join the first batch, because they must be drawn over the clipped ones.
TEST(OverlayBatcher, MixesPagesInOneCallAndStartsANewOneOnlyWhereTheClipChanges) {
    const Rect scroll{0, 100, 300, 200};
    Engine::DrawList2D list;
    list.Add(Shape({0, 0, 50, 50}));
    list.Add(Textured({0, 0, 10, 10}, TexturePage::Glyphs));
    list.Add(Textured({0, 0, 10, 10}, TexturePage::Sprites));
    list.Add(Shape({0, 120, 50, 50}, scroll));
    list.Add(Textured({10, 120, 10, 10}, TexturePage::Glyphs, scroll));
    list.Add(Shape({0, 0, 50, 50}));
    list.Add(Shape({0, 0, 50, 50}, Rect{0, 0, 0, 40})); // an empty clip is no clip

    OverlayBatcher batcher;
    // The second round shows that Build starts afresh; appending would leave 56 vertices instead
    // of 28.
    for (int frame = 0; frame < 2; ++frame) {
        batcher.Build(list);
        EXPECT_THAT(BatchSizes(batcher), testing::ElementsAre(3, 2, 2)) << "frame " << frame;
        EXPECT_EQ(batcher.Vertices().size(), 4U * 7U);
    }
    EXPECT_EQ(batcher.Batches()[1].clip, scroll);
    EXPECT_EQ(batcher.Batches()[1].firstQuad, 3U);
    EXPECT_EQ(batcher.Batches()[2].clip, Rect{});
    EXPECT_TRUE(batcher.UsesPage(TexturePage::Glyphs));
    EXPECT_TRUE(batcher.UsesPage(TexturePage::Sprites));

    Engine::DrawList2D shapesOnly;
    shapesOnly.Add(Shape({0, 0, 5, 5}));
    batcher.Build(shapesOnly);
    EXPECT_FALSE(batcher.UsesPage(TexturePage::Glyphs)) << "an atlas is touched only when drawn from";
    EXPECT_FALSE(batcher.UsesPage(TexturePage::Sprites));
}

TEST(OverlayBatcher, LeavesOutQuadsThatCannotShow) {
    Engine::DrawList2D list;
    list.Add(Shape({0, 0, 0, 10})); // no area
    Quad2D clear = Shape({0, 0, 10, 10});
    clear.color = clear.colorTop = Color::Clear();
    list.Add(clear); // nothing to see
    Quad2D outlined = clear;
    outlined.outlineWidth = 2;
    outlined.outlineColor = Color::White();
    list.Add(outlined);                                    // only its outline: kept
    list.Add(Shape({500, 500, 10, 10}, {0, 0, 100, 100})); // wholly outside its clip
    Quad2D faded = Textured({0, 0, 10, 10}, TexturePage::Glyphs);
    faded.color.a = 0.0F;
    list.Add(faded);

    OverlayBatcher batcher;
    batcher.Build(list);
    ASSERT_EQ(batcher.QuadCount(), 1U);
    // This component holds the outline width, so the 2 proves that the quad left is the outlined
    // one.
    EXPECT_EQ(batcher.Vertices()[0].shape.w, 2.0F);
}

TEST(OverlayBatcher, CornersCoverTheShapeItsSmoothingAndItsShadowAndCarryTheTexturePlace) {
    Quad2D shadowed = Shape({100, 200, 60, 40});
    shadowed.cornerRadius = 12;
    shadowed.shadowSoftness = 8;
    shadowed.shadowOffset = {3, -5};
    shadowed.shadowColor = Color{0, 0, 0, 0.5F};
    shadowed.color = Color::FromHex(0x336699);
    Engine::DrawList2D list;
    list.Add(shadowed);
    list.Add(Textured({10, 20, 30, 40}, TexturePage::Sprites));
    OverlayBatcher batcher;
    batcher.Build(list);
    const auto v = batcher.Vertices();
    ASSERT_EQ(v.size(), 8U);

    // Every side grows by the same 14, using the larger of |3| and |-5| for the offset, so the
    // first corner lands at (86, 186).
    const float pad = 1.0F + 8.0F + 5.0F; // smoothing, blur, the larger offset
    EXPECT_EQ(v[0].position, Engine::Vector2(100 - pad, 200 - pad));
    EXPECT_EQ(v[3].position, Engine::Vector2(160 + pad, 240 + pad));
    EXPECT_EQ(v[0].local, Engine::Vector2(-30 - pad, -20 - pad)) << "from the rectangle's centre";
    // Half width, half height, corner radius and outline width.
    EXPECT_EQ(v[0].shape, Engine::Vector4(30, 20, 12, 0));
    EXPECT_EQ(v[0].shadow, Engine::Vector4(3, -5, 8, 0));
    EXPECT_THAT(v[0].color, testing::ElementsAre(0x33, 0x66, 0x99, 0xFF));
    // Alpha 0.5 is 127.5 of 255 and is rounded up.
    EXPECT_THAT(v[0].shadowColor, testing::ElementsAre(0, 0, 0, 128));

    // Textured quads are not grown; v goes up with y.
    EXPECT_EQ(v[4].position, Engine::Vector2(10, 20));
    EXPECT_EQ(v[7].position, Engine::Vector2(40, 60));
    EXPECT_EQ(v[4].uv, Engine::Vector2(0.25F, 0.5F));
    // Corners run left to right, then on to the next row: the second differs from the first in x
    // only, the third in y only.
    EXPECT_EQ(v[5].uv, Engine::Vector2(0.5F, 0.5F));
    EXPECT_EQ(v[6].uv, Engine::Vector2(0.25F, 0.625F));
    EXPECT_EQ(v[7].shadow.w, 2.0F) << "the sprite page";
}

} // namespace
