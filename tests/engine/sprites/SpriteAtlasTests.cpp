/*
 * Checks the sprite atlas that an App builds from the SVG files in its resources: proportions,
 * texel layout, alpha, versioning and what happens with missing or unreadable input. The atlas is
 * reached through SpriteAtlas::Instance(), so a test that needs other sprites first writes them to
 * a temporary folder and then replaces the fixture's App with one that reads that folder. Sprites
 * are found by name, and single texels are read through the sprite's uv rectangle. Errors that the
 * atlas reports are looked up in the fixture's log.
 */
#include "engine/sprites/SpriteAtlas.h"
#include "tests/support/HeadlessApp.h"

#include <fstream>
#include <string>

namespace {

using Engine::SpriteAtlas;
using Engine::SpriteInfo;

struct Texel {
    std::uint8_t r, g, b, a;
};

// Reads the texel at a fraction of the sprite's own rectangle, with v counted upwards because the
// atlas stores its bottom row first. The position is truncated to a whole texel, so u and v must
// stay below 1: exactly 1 would land on the texel just past the sprite.
Texel At(const SpriteAtlas& atlas, const SpriteInfo& sprite, float u, float v) {
    const auto x =
        static_cast<std::size_t>((sprite.uv.x + u * sprite.uv.width) * static_cast<float>(atlas.Width()));
    const auto y =
        static_cast<std::size_t>((sprite.uv.y + v * sprite.uv.height) * static_cast<float>(atlas.Height()));
    const std::uint8_t* p = atlas.Pixels().data() + (y * static_cast<std::size_t>(atlas.Width()) + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

class SpriteAtlases : public TestSupport::HeadlessAppTest {
protected:
    // An App whose resources are only the given sprite files.
    void UseSprites(const std::vector<std::pair<std::string, std::string>>& files) {
        std::filesystem::create_directories(resources.Path() / "UI" / "Sprites");
        for (const auto& [name, text] : files) {
            std::ofstream(resources.Path() / "UI" / "Sprites" / name) << text;
        }
        // The old App must be gone before the new one is constructed. Assigning the new pointer
        // alone would construct the second App while the first still lived, because the old one is
        // destroyed only after make_unique returns.
        app.reset();
        Engine::AppOptions options;
        options.dataDir = dataFolder.Path();
        options.resourcesDir = resources.Path();
        app = std::make_unique<Engine::App>(options, std::make_unique<Engine::HeadlessPlatform>());
    }
    TestSupport::TempFolder resources;
};

TEST_F(SpriteAtlases, EveryGameSpriteIsDrawnWithItsProportions) {
    const SpriteAtlas& atlas = SpriteAtlas::Instance();
    ASSERT_EQ(atlas.Pixels().size(), static_cast<std::size_t>(atlas.Width()) * atlas.Height() * 4);
    struct Case {
        const char* name;
        float aspect;
    };
    // The names are file names without their extension. All are square but the lock, which is 104
    // by 128 and so has an aspect of 0.8125.
    for (const Case c :
         {Case{"star", 1.0F}, Case{"coin", 1.0F}, Case{"heart", 1.0F}, Case{"lock", 104.0F / 128.0F},
          Case{"check", 1.0F}, Case{"close", 1.0F}, Case{"plus", 1.0F}, Case{"clock", 1.0F}}) {
        SCOPED_TRACE(c.name);
        const SpriteInfo* sprite = atlas.Find(c.name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_NEAR(sprite->aspect, c.aspect, 0.01F);
        // A sprite at least as wide as it is high takes the full SpriteSize in width, and a
        // narrower one is reduced by its aspect. With a SpriteSize of 128, for example, the lock
        // would be 0.8125 * 128 = 104 texels wide.
        EXPECT_NEAR(sprite->uv.width * static_cast<float>(atlas.Width()),
                    static_cast<float>(c.aspect >= 1.0F ? SpriteAtlas::SpriteSize
                                                        : std::lround(SpriteAtlas::SpriteSize * c.aspect)),
                    0.01F);
        EXPECT_GE(sprite->uv.x, 0.0F);
        EXPECT_LE(sprite->uv.x + sprite->uv.width, 1.0F);
        EXPECT_LE(sprite->uv.y + sprite->uv.height, 1.0F);
        EXPECT_EQ(At(atlas, *sprite, 0.5F, 0.5F).a, 255) << "drawn in the middle";
        // One hundredth in from the edge rather than 0, which keeps the sample inside this sprite
        // whatever the rounding.
        EXPECT_EQ(At(atlas, *sprite, 0.01F, 0.01F).a, 0) << "clear in the corner";
    }
    const Texel gold = At(atlas, *atlas.Find("star"), 0.5F, 0.5F);
    EXPECT_GT(gold.r, 220);
    EXPECT_GT(gold.g, 150);
    EXPECT_LT(gold.b, 120);
    EXPECT_EQ(atlas.Find("missing"), nullptr);
}

TEST_F(SpriteAtlases, StraightAlphaBottomRowFirstAndBrokenFilesSkipped) {
    // Taken before the App is replaced, since the rebuilt atlas is recognised only by a higher
    // version than this one.
    const std::uint64_t before = SpriteAtlas::Instance().Version();
    UseSprites({{"halves.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="32">
                                  <rect width="64" height="16" fill="#FF0000" fill-opacity="0.5"/>
                                  <rect y="16" width="64" height="16" fill="#0000FF"/></svg>)"},
                {"broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect"}});
    const SpriteAtlas& atlas = SpriteAtlas::Instance();
    EXPECT_GT(atlas.Version(), before) << "built again for the new resources";
    EXPECT_EQ(atlas.Find("broken"), nullptr);
    EXPECT_TRUE(log.Contains("broken.svg"));
    // Exactly one error: the broken file is reported once and the good file beside it adds none.
    EXPECT_EQ(log.CountOf(Engine::LogType::Error), 1U);

    const SpriteInfo* halves = atlas.Find("halves");
    ASSERT_NE(halves, nullptr);
    EXPECT_FLOAT_EQ(halves->aspect, 2.0F);
    // SVG counts y downwards and the atlas upwards, so the blue rectangle at y = 16 is the lower
    // half and v = 0.25 hits its middle. The red one is met at v = 0.75.
    const Texel bottom = At(atlas, *halves, 0.5F, 0.25F);
    const Texel top = At(atlas, *halves, 0.5F, 0.75F);
    EXPECT_EQ((std::vector<int>{bottom.r, bottom.g, bottom.b, bottom.a}), (std::vector<int>{0, 0, 255, 255}));
    // With the colour multiplied by its alpha, red would be about 128 here instead of 255.
    EXPECT_EQ(top.r, 255) << "not premultiplied";
    EXPECT_EQ(top.g, 0);
    // Half of 255 is 127.5, so both 127 and 128 are accepted.
    EXPECT_NEAR(top.a, 128, 1);
}

// A renderer takes the pixels to the GPU; whoever asks later gets the same pixels, and nothing is rebuilt.
TEST_F(SpriteAtlases, TakenPixelsAreTheAtlasAndAreReadAgainWhenAskedFor) {
    SpriteAtlas& atlas = SpriteAtlas::Instance();
    // A copy, not a reference: it has to keep its contents after TakePixels has moved on with the
    // atlas's own.
    const std::vector<std::uint8_t> before = atlas.Pixels();
    const std::uint64_t version = atlas.Version();
    const std::vector<std::uint8_t> taken = atlas.TakePixels();
    EXPECT_EQ(taken, before);
    EXPECT_EQ(atlas.Pixels(), before);
    EXPECT_EQ(atlas.Version(), version);
    EXPECT_EQ(atlas.TakePixels(), before) << "taken a second time";
}

TEST_F(SpriteAtlases, UnreadableBuiltAtlasFallsBackToDrawingTheSprites) {
    std::filesystem::create_directories(resources.Path() / "UI");
    // Written before UseSprites, because the App created there is the one that comes across the
    // bad picture.
    std::ofstream(resources.Path() / "UI" / "SpriteAtlas.png") << "not a picture";
    UseSprites({{"dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">
                               <rect width="8" height="8" fill="#00FF00"/></svg>)"}});
    const SpriteAtlas& atlas = SpriteAtlas::Instance();
    EXPECT_TRUE(log.Contains("Sprite atlas cannot be read"));
    const SpriteInfo* dot = atlas.Find("dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(At(atlas, *dot, 0.5F, 0.5F).g, 255);
}

TEST_F(SpriteAtlases, NoSpriteFolderGivesAnEmptyAtlas) {
    // UseSprites is not used here, as it would create the sprite folder whose absence is being
    // tested.
    app.reset();
    Engine::AppOptions options;
    options.dataDir = dataFolder.Path();
    options.resourcesDir = resources.Path();
    app = std::make_unique<Engine::App>(options, std::make_unique<Engine::HeadlessPlatform>());
    const SpriteAtlas& atlas = SpriteAtlas::Instance();
    EXPECT_EQ(atlas.Find("star"), nullptr);
    // Even without sprites the buffer matches the reported size, so a caller can upload it without
    // a special case.
    EXPECT_EQ(atlas.Pixels().size(), static_cast<std::size_t>(atlas.Width()) * atlas.Height() * 4);
    EXPECT_EQ(log.CountOf(Engine::LogType::Error), 0U);
}

} // namespace
