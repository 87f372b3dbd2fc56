/*
 * Checks that a packed sprite sheet survives being saved as a picture with a JSON table, and that
 * loading refuses a table that does not match its picture. Small one-coloured images are packed,
 * written to a temporary folder and loaded again. A failed load gives an error text, which has to
 * name the file or sprite at fault.
 */
#include "engine/sprites/SpriteSheet.h"
#include "tests/support/HeadlessApp.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

using Engine::RgbaImage;
using Engine::SpriteSheet;

// Green and blue are fixed, so a test tells its pictures apart by red and alpha alone.
RgbaImage Filled(int width, int height, std::uint8_t red, std::uint8_t alpha) {
    RgbaImage image{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        image.pixels.insert(image.pixels.end(), {red, 10, 20, alpha});
    }
    return image;
}

struct SpriteSheets : ::testing::Test {
    // Must stay the first member: members are initialised in the order of their declaration, and
    // both paths below are made from this folder.
    TestSupport::TempFolder folder;
    std::filesystem::path png = folder.Path() / "atlas.png";
    std::filesystem::path table = folder.Path() / "atlas.json";
};

TEST_F(SpriteSheets, SavedAndLoadedBackTexelForTexel) {
    // A half-transparent picture: its straight alpha must survive the file.
    const SpriteSheet packed =
        SpriteSheet::Pack({{"wide", Filled(40, 10, 200, 255)}, {"tall", Filled(8, 30, 90, 128)}});
    ASSERT_TRUE(packed.Save(png, table));
    const auto loaded = SpriteSheet::Load(png, table);
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(loaded->Width(), packed.Width());
    EXPECT_EQ(loaded->Height(), packed.Height());
    EXPECT_EQ(loaded->Pixels(), packed.Pixels()) << "bottom row first in both";
    ASSERT_EQ(loaded->Places().size(), 2U);
    const SpriteSheet::Place tall = loaded->Places().at("tall");
    EXPECT_EQ(tall.width, 8);
    EXPECT_EQ(tall.height, 30);
    // The byte index of the middle of the 8 by 30 picture: 15 rows up and 4 texels in from its
    // place, times 4 bytes a texel. Adding 3 to it gives the alpha.
    const std::size_t middle = (static_cast<std::size_t>(tall.y + 15) * loaded->Width() + tall.x + 4) * 4;
    EXPECT_EQ(loaded->Pixels()[middle], 90);
    EXPECT_EQ(loaded->Pixels()[middle + 3], 128);
}

TEST_F(SpriteSheets, TableThatDoesNotFitItsPictureIsRefused) {
    ASSERT_TRUE(SpriteSheet::Pack({{"dot", Filled(4, 4, 255, 255)}}).Save(png, table));
    const SpriteSheet saved = *SpriteSheet::Load(png, table);
    struct Case {
        const char* name;
        std::string table; // empty: no table file
        const char* named;
    };
    // The true size of the saved picture, so that the cases using it get past the size check and
    // fail on the sprite's entry instead.
    const std::string size =
        R"("width":)" + std::to_string(saved.Width()) + R"(,"height":)" + std::to_string(saved.Height());
    for (const Case& c : {
             Case{"no table", "", "atlas.json"},
             Case{"not JSON", "{", "atlas.json"},
             Case{"another size", R"({"width":1,"height":1,"sprites":{}})", "atlas.json"},
             Case{"outside", "{" + size + R"(,"sprites":{"dot":[0,0,9999,4]}})", "dot lies outside"},
             Case{"not numbers", "{" + size + R"(,"sprites":{"dot":[0,0,"4",4]}})", "dot is not four"},
         }) {
        SCOPED_TRACE(c.name);
        // Removes the table of the save or of the case before, otherwise the case without a table
        // would find an old one.
        std::filesystem::remove(table);
        if (!c.table.empty()) {
            std::ofstream(table) << c.table;
        }
        const auto loaded = SpriteSheet::Load(png, table);
        ASSERT_FALSE(loaded);
        EXPECT_NE(loaded.error().find(c.named), std::string::npos) << loaded.error();
    }
    EXPECT_FALSE(SpriteSheet::Load(folder.Path() / "missing.png", table));
}

} // namespace
