/*
 * Checks text from the markup to the quads that are drawn: tag parsing, line breaking, alignment,
 * font metrics, glyph rasterising and inline sprites. Layout turns a string, a style and a box
 * into positioned glyph and sprite quads, and AppendTo shifts those into a draw list. Coordinates
 * grow upwards, so a lower line has a smaller y. Glyph texels live in an atlas shared through
 * GlyphAtlas::Instance(), whose version and size carry over from one layout to the next. Expected
 * advances are read straight from the font files with FreeType, independently of the engine.
 */
#include "engine/sprites/SpriteAtlas.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"
#include "tests/support/HeadlessApp.h"

#include <algorithm>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include <string>
#include <vector>

namespace {

using Engine::Color;
using Engine::GlyphQuad;
using Engine::TextAlignment;
using Engine::TextLayout;
using Engine::TextLayoutResult;
using Engine::TextStyle;

class TextLayouts : public TestSupport::HeadlessAppTest {
protected:
    // The default box of zero size sets no limit: text is not wrapped in it even though the
    // default style wraps, which makes preferredSize the natural size of the text.
    static TextLayoutResult Lay(std::string_view text, TextStyle style = {},
                                Engine::Vector2 box = {0.0F, 0.0F}) {
        return TextLayout::Layout(text, style, box);
    }
};

// The extent of the drawn quads. It starts inside out, so the first glyph sets all four sides;
// without glyphs left stays greater than right.
struct Ink {
    float left = 1e9F;
    float bottom = 1e9F;
    float right = -1e9F;
    float top = -1e9F;
};

Ink InkOf(const std::vector<GlyphQuad>& glyphs) {
    Ink ink;
    for (const GlyphQuad& glyph : glyphs) {
        ink.left = std::min(ink.left, glyph.rect.x);
        ink.bottom = std::min(ink.bottom, glyph.rect.y);
        ink.right = std::max(ink.right, glyph.rect.x + glyph.rect.width);
        ink.top = std::max(ink.top, glyph.rect.y + glyph.rect.height);
    }
    return ink;
}

// Counts the characters of UTF-8 text that should give a glyph. Continuation bytes have the form
// 10xxxxxx and are skipped, so the two bytes D0 96 of \"Ж\" count once. Of the white space only
// the plain space is left out, so the text must hold no line breaks or tabs.
std::size_t VisibleCharacters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte & 0xC0U) != 0x80U && byte != ' ';
    }));
}

// The unhinted advance of one character as the font file gives it.
float FaceAdvance(const std::string& fontFile, char32_t character, float pixelSize) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    EXPECT_EQ(FT_Init_FreeType(&library), 0);
    EXPECT_EQ(FT_New_Face(library, fontFile.c_str(), 0, &face), 0);
    // FreeType takes sizes in 1/64 of a point, so 40 becomes 2560. With both resolutions 0 it
    // assumes 72 dpi, where a point is a pixel.
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(pixelSize * 64.0F), 0, 0);
    FT_Fixed advance = 0;
    // Without hinting the advance is not rounded to whole pixels. It comes as 16.16 fixed point,
    // hence the division by 65536 at the end.
    FT_Get_Advance(face, FT_Get_Char_Index(face, character), FT_LOAD_NO_HINTING, &advance);
    // The face goes first: closing the library also frees the faces still open in it, and the
    // handle would then be dangling.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return static_cast<float>(advance) / 65536.0F;
}

TEST_F(TextLayouts, LatinAndCyrillicGiveOneGlyphPerVisibleCharacterLeftToRight) {
    for (const std::string_view text :
         {"Level complete!", "Уровень пройден!", "Съешь же ещё этих мягких булок"}) {
        SCOPED_TRACE(text);
        const TextLayoutResult layout = Lay(text);
        EXPECT_EQ(layout.lineCount, 1);
        // Spaces give no quad. This also holds the layout to one glyph per character, which the
        // comparison of neighbours below relies on.
        ASSERT_EQ(layout.glyphs.size(), VisibleCharacters(text));
        for (std::size_t i = 1; i < layout.glyphs.size(); ++i) {
            EXPECT_GT(layout.glyphs[i].rect.x, layout.glyphs[i - 1].rect.x);
        }
        for (const GlyphQuad& glyph : layout.glyphs) {
            EXPECT_GT(glyph.uv.width, 0.0F);
            EXPECT_LE(glyph.uv.x + glyph.uv.width, 1.0F);
            EXPECT_LE(glyph.uv.y + glyph.uv.height, 1.0F);
            EXPECT_EQ(glyph.color, Color::White());
        }
    }
}

TEST_F(TextLayouts, AdvancesAndKerningComeFromTheFace) {
    const std::string regular = std::string(KORVANE_RESOURCES_DIR) + "/Fonts/Regular.ttf";
    TextStyle style;
    style.fontSize = 40.0F;
    for (const char32_t character : {U'A', U'V', U'Ж', U'ы'}) {
        std::string utf8;
        if (character < 0x80) {
            utf8 = std::string(1, static_cast<char>(character));
        } else {
            // The two-byte form of UTF-8, enough for characters up to U+07FF. For U+0416 the bytes
            // are C0 | 10 = D0 and 80 | 16 = 96.
            utf8 = {static_cast<char>(0xC0 | (character >> 6)), static_cast<char>(0x80 | (character & 0x3F))};
        }
        EXPECT_NEAR(Lay(utf8, style).preferredSize.x, FaceAdvance(regular, character, 40.0F), 0.02F) << utf8;
    }
    // Two separate layouts have no pair to kern, so their sum is the width without kerning. Laid
    // out together the letters must come at least one pixel closer.
    const float apart = Lay("A", style).preferredSize.x + Lay("V", style).preferredSize.x;
    EXPECT_LT(Lay("AV", style).preferredSize.x, apart - 1.0F) << "the pair is kerned";
    style.bold = true;
    const std::string bold = std::string(KORVANE_RESOURCES_DIR) + "/Fonts/Bold.ttf";
    EXPECT_NEAR(Lay("A", style).preferredSize.x, FaceAdvance(bold, U'A', 40.0F), 0.02F);
}

TEST_F(TextLayouts, ExplicitBreaksAndLineSpacingStackLinesDownwards) {
    TextStyle style;
    const TextLayoutResult single = Lay("x\nx\n\nx", style);
    style.lineSpacing = 1.5F;
    const TextLayoutResult spaced = Lay("x\nx\n\nx", style);
    EXPECT_EQ(single.lineCount, 4);
    ASSERT_EQ(single.glyphs.size(), 3U);
    ASSERT_EQ(spaced.glyphs.size(), 3U);
    // First minus second, because y grows upwards and the first line lies higher. All glyphs are
    // the same letter, so the difference is purely the distance between the lines.
    const float step = single.glyphs[0].rect.y - single.glyphs[1].rect.y;
    EXPECT_GT(step, style.fontSize);
    // The third glyph stands on the fourth line, two steps below the second one, as the empty line
    // between them takes its full height.
    EXPECT_NEAR(single.glyphs[1].rect.y - single.glyphs[2].rect.y, 2.0F * step, 1.0F)
        << "the empty line counts";
    EXPECT_NEAR(spaced.glyphs[0].rect.y - spaced.glyphs[1].rect.y, 1.5F * step, 1.0F);
    // Four lines have three gaps, and each grows by half a step when the spacing goes from 1 to
    // 1.5.
    EXPECT_NEAR(spaced.preferredSize.y - single.preferredSize.y, 3.0F * 0.5F * step, 1.5F);
}

TEST_F(TextLayouts, WrappingBreaksAtSpacesAndCutsWordsLongerThanTheBox) {
    const float oneTwo = Lay("one two").preferredSize.x;
    // One pixel wider than the first two words: they fit, and the third has to move to the next
    // line.
    const TextLayoutResult wrapped = Lay("one two three", {}, {oneTwo + 1.0F, 200.0F});
    EXPECT_EQ(wrapped.lineCount, 2);
    // The space at which the line was broken does not add to the width.
    EXPECT_NEAR(wrapped.preferredSize.x, oneTwo, 0.01F);
    // 3 + 3 + 5 letters. Spaces have no glyph, so index 5 is the last letter of \"two\" and index
    // 6 the first of \"three\".
    ASSERT_EQ(wrapped.glyphs.size(), 11U);
    EXPECT_LT(wrapped.glyphs[6].rect.y, wrapped.glyphs[5].rect.y) << "'three' starts the second line";
    EXPECT_LT(wrapped.glyphs[6].rect.x, wrapped.glyphs[1].rect.x);

    TextStyle noWrap;
    noWrap.wrap = false;
    EXPECT_EQ(Lay("one two three", noWrap, {oneTwo + 1.0F, 200.0F}).lineCount, 1);

    // Room for about three letters. The text has no space to break at, so the layout has to cut
    // inside the word.
    const float box = Lay("abc").preferredSize.x + 1.0F;
    const TextLayoutResult cut = Lay("abcdefghijkl", {}, {box, 200.0F});
    // Not exactly four, because the letters differ in width and a line may hold fewer than three.
    EXPECT_GE(cut.lineCount, 4);
    EXPECT_EQ(cut.glyphs.size(), 12U);
    EXPECT_LE(cut.preferredSize.x, box);
}

TEST_F(TextLayouts, TheNineAlignmentsPlaceTheBlockInTheBox) {
    const Engine::Vector2 box{600.0F, 300.0F};
    TextStyle style;
    const float size = style.fontSize;
    // The drawn shape starts a little inside its advance, so the ink may stand up to 4 pixels off
    // the edge but must not cross it.
    const auto atLeft = [&](const Ink& ink) { return ink.left >= 0.0F && ink.left < 4.0F; };
    const auto atCentre = [&](const Ink& ink) {
        return std::abs((ink.left + ink.right) / 2 - box.x / 2) < 3.0F;
    };
    const auto atRight = [&](const Ink& ink) { return ink.right <= box.x && box.x - ink.right < 4.0F; };
    // The line box is taller than a capital letter, so there is a gap above the ink. It is allowed
    // to be about a third of the font size, and the same holds at the bottom.
    const auto atTop = [&](const Ink& ink) { return ink.top <= box.y && box.y - ink.top < 0.35F * size; };
    const auto atMiddle = [&](const Ink& ink) {
        return std::abs((ink.bottom + ink.top) / 2 - box.y / 2) < 0.2F * size;
    };
    const auto atBottom = [&](const Ink& ink) { return ink.bottom >= 0.0F && ink.bottom < 0.35F * size; };
    struct Case {
        TextAlignment alignment;
        int column;
        int row;
    };
    const Case cases[] = {{TextAlignment::UpperLeft, 0, 0},    {TextAlignment::UpperCenter, 1, 0},
                          {TextAlignment::UpperRight, 2, 0},   {TextAlignment::MiddleLeft, 0, 1},
                          {TextAlignment::MiddleCenter, 1, 1}, {TextAlignment::MiddleRight, 2, 1},
                          {TextAlignment::LowerLeft, 0, 2},    {TextAlignment::LowerCenter, 1, 2},
                          {TextAlignment::LowerRight, 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        style.alignment = c.alignment;
        // Two lines of different widths: each line is aligned on its own.
        const TextLayoutResult layout = Lay("HHHH\nHH", style, box);
        // Four letters on the first line and two on the second, which is where the glyphs are
        // split below.
        ASSERT_EQ(layout.glyphs.size(), 6U);
        const std::vector<GlyphQuad> first(layout.glyphs.begin(), layout.glyphs.begin() + 4);
        const std::vector<GlyphQuad> second(layout.glyphs.begin() + 4, layout.glyphs.end());
        // Horizontally each line is measured by itself: a block moved as a whole would leave the
        // short line off the centre or the right edge.
        for (const Ink& line : {InkOf(first), InkOf(second)}) {
            EXPECT_TRUE(c.column == 0 ? atLeft(line) : c.column == 1 ? atCentre(line) : atRight(line));
        }
        // Vertically the two lines are placed together, so only their common extent is compared
        // with the box.
        const Ink block = InkOf(layout.glyphs);
        EXPECT_TRUE(c.row == 0   ? atTop(block)
                    : c.row == 1 ? atMiddle(block)
                                 : atBottom(block))
            << block.bottom << ".." << block.top;
    }
}

TEST(RichTextTags, ColoursBoldSpritesAndUnknownTags) {
    // The alpha is below 1 to show that a tag's colour is combined with it: a tag without alpha
    // keeps 0.5, and one with alpha 80 gives 128 / 255 * 0.5, about 0.25.
    const Color base{1.0F, 1.0F, 1.0F, 0.5F};
    struct Case {
        std::string_view source;
        std::string_view text; // the plain text that remains
        std::vector<std::pair<std::string_view, Color>> runs;
    };
    const Color red{1.0F, 0.0F, 0.0F, 0.5F};
    const Color green{0.0F, 1.0F, 0.0F, 0.5F};
    // Colours nest, and a closing tag returns to the colour around it. An unclosed tag lasts to
    // the end of the text, and a closing tag without an opening one vanishes. A tag that is not
    // understood stays in the text as written and does not split the run.
    const std::vector<Case> cases = {
        {"<color=#FF0000>a</color>b", "ab", {{"a", red}, {"b", base}}},
        {"<color=#00FF0080>a</color>", "a", {{"a", {0.0F, 1.0F, 0.0F, 128.0F / 255.0F * 0.5F}}}},
        {"<color=red>a<color=green>b</color>c</color>d",
         "abcd",
         {{"a", red}, {"b", green}, {"c", red}, {"d", base}}},
        {"<COLOR=\"Blue\">a", "a", {{"a", {0.0F, 0.0F, 1.0F, 0.5F}}}},
        {"<color=#F00>a", "a", {{"a", red}}},
        {"</color>a", "a", {{"a", base}}},
        {"<color=nope>a", "<color=nope>a", {{"<color=nope>a", base}}},
        {"<i>a</i> < b", "<i>a</i> < b", {{"<i>a</i> < b", base}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // The last argument turns the reading of tags on. With false, as at the end of this test,
        // they stay in the text.
        const auto paragraphs = Engine::RichText::Parse(c.source, base, false, true);
        ASSERT_EQ(paragraphs.size(), 1U);
        EXPECT_EQ(paragraphs[0].text, c.text);
        ASSERT_EQ(paragraphs[0].runs.size(), c.runs.size());
        for (std::size_t i = 0; i < c.runs.size(); ++i) {
            const auto& run = paragraphs[0].runs[i];
            // Runs are half-open ranges of offsets into the plain text that remains, not into the
            // source with its tags.
            EXPECT_EQ(paragraphs[0].text.substr(run.begin, run.end - run.begin), c.runs[i].first);
            EXPECT_NEAR(run.color.r, c.runs[i].second.r, 1e-6F);
            EXPECT_NEAR(run.color.g, c.runs[i].second.g, 1e-6F);
            EXPECT_NEAR(run.color.b, c.runs[i].second.b, 1e-6F);
            EXPECT_NEAR(run.color.a, c.runs[i].second.a, 1e-6F);
        }
    }

    const auto bold = Engine::RichText::Parse("a<b>b<b>c</b>d</b>e", base, false, true)[0].runs;
    // The inner closing tag only undoes the inner opening one, so \"d\" is still bold. Neighbours
    // of equal style form one run, which leaves \"a\", \"bcd\" and \"e\".
    ASSERT_EQ(bold.size(), 3U);
    EXPECT_EQ((std::vector<bool>{bold[0].bold, bold[1].bold, bold[2].bold}),
              (std::vector<bool>{false, true, false}));
    EXPECT_EQ(bold[1].end - bold[1].begin, 3U);

    const auto sprite = Engine::RichText::Parse("x<sprite name=\"coin\">y\nz", base, false, true);
    // The line break starts a second paragraph. In the first, the sprite is a run of its own
    // between the runs of \"x\" and \"y\".
    ASSERT_EQ(sprite.size(), 2U);
    ASSERT_EQ(sprite[0].runs.size(), 3U);
    EXPECT_EQ(sprite[0].runs[1].sprite, "coin");
    EXPECT_EQ(sprite[1].text, "z");
    // The form that names the sprite's asset as well draws the sprite named.
    const auto named = Engine::RichText::Parse("<sprite=\"+2\" name=\"+2\">", base, false, true);
    ASSERT_EQ(named[0].runs.size(), 1U);
    EXPECT_EQ(named[0].runs[0].sprite, "+2");

    const auto plain = Engine::RichText::Parse("<b>a</b>", base, false, false);
    EXPECT_EQ(plain[0].text, "<b>a</b>");
}

TEST_F(TextLayouts, RichTextColoursGlyphsAndSwitchesToTheBoldFace) {
    TextStyle style;
    style.color = Color{1.0F, 1.0F, 1.0F, 0.5F};
    const TextLayoutResult layout = Lay("<color=#FF8000>ab</color>c<color=yellow>Ж</color>", style);
    ASSERT_EQ(layout.glyphs.size(), 4U);
    // The colour comes from the tag and the alpha of 0.5 from the style, as the tag gives none.
    EXPECT_EQ(layout.glyphs[0].color, (Color{1.0F, 128.0F / 255.0F, 0.0F, 0.5F}));
    EXPECT_EQ(layout.glyphs[1].color, layout.glyphs[0].color);
    EXPECT_EQ(layout.glyphs[2].color, style.color);
    // The named yellow is not full red and green: its green part is EB, not FF.
    EXPECT_EQ(layout.glyphs[3].color, Color::FromHex(0xFFEB04, 0.5F));

    const float regular = Lay("Wide words").preferredSize.x;
    EXPECT_GT(Lay("<b>Wide words</b>").preferredSize.x, regular + 5.0F);
    style.bold = true;
    // Bold from the style and bold from a tag choose the same face, so the widths must agree.
    EXPECT_NEAR(Lay("Wide words", style).preferredSize.x, Lay("<b>Wide words</b>").preferredSize.x, 0.01F);
    style.richText = false;
    // Three characters for the opening tag, one for the letter and four for the closing tag.
    EXPECT_EQ(Lay("<b>x</b>", style).glyphs.size(), 8U) << "tags are text when rich text is off";
}

TEST_F(TextLayouts, SpriteTagsSitInlineOneLineHighAndReachTheDrawList) {
    const TextLayoutResult layout = Lay("Get 5 <sprite name=\"coin\"> now");
    ASSERT_EQ(layout.sprites.size(), 1U);
    const Engine::SpriteQuad& coin = layout.sprites[0];
    EXPECT_EQ(coin.name, "coin");
    EXPECT_GT(coin.rect.height, TextStyle{}.fontSize);
    EXPECT_LT(coin.rect.height, 1.5F * TextStyle{}.fontSize);
    const Engine::SpriteInfo* info = Engine::SpriteAtlas::Instance().Find("coin");
    ASSERT_NE(info, nullptr);
    EXPECT_NEAR(coin.rect.width, coin.rect.height * info->aspect, 0.01F);
    // \"Get\", \"5\" and \"now\" give 3 + 1 + 3 glyphs, so index 3 is the digit before the sprite
    // and index 4 the first letter after it.
    ASSERT_EQ(layout.glyphs.size(), 7U);
    EXPECT_GT(coin.rect.x, layout.glyphs[3].rect.x + layout.glyphs[3].rect.width) << "after the 5";
    EXPECT_LT(coin.rect.x + coin.rect.width, layout.glyphs[4].rect.x) << "before 'now'";

    Engine::DrawList2D list;
    const Engine::Rect box{100.0F, 50.0F, 400.0F, 60.0F};
    TextLayout::AppendTo(list, layout, box);
    // The seven glyphs come first, in the order of the layout, and the sprite last. Each quad
    // names the texture page its uv belongs to.
    ASSERT_EQ(list.Quads().size(), 8U);
    for (std::size_t i = 0; i < layout.glyphs.size(); ++i) {
        const Engine::Quad2D& quad = list.Quads()[i];
        EXPECT_EQ(quad.page, Engine::TexturePage::Glyphs);
        // The layout is relative to its box, and appending adds the box's origin, here 100 and 50.
        // The uv is passed on unchanged.
        EXPECT_EQ(quad.rect.x, layout.glyphs[i].rect.x + 100.0F);
        EXPECT_EQ(quad.rect.y, layout.glyphs[i].rect.y + 50.0F);
        EXPECT_EQ(quad.uv, layout.glyphs[i].uv);
    }
    const Engine::Quad2D& sprite = list.Quads().back();
    EXPECT_EQ(sprite.page, Engine::TexturePage::Sprites);
    EXPECT_EQ(sprite.uv, info->uv);
    EXPECT_EQ(sprite.rect.x, coin.rect.x + 100.0F);
}

TEST_F(TextLayouts, GlyphsAreRasterisedOnceAndMapTexelsToPixels) {
    const Engine::GlyphAtlas& atlas = Engine::GlyphAtlas::Instance();
    TextStyle style;
    style.fontSize = 57.0F;
    const TextLayoutResult first = Lay("Жёлтый", style);
    // Read after the first layout, which may itself have added glyphs. From here on the same text
    // at the same size must find everything in the atlas.
    const std::uint64_t version = atlas.Version();
    const TextLayoutResult again = Lay("Жёлтый", style);
    EXPECT_EQ(atlas.Version(), version) << "nothing new to rasterise";
    ASSERT_EQ(first.glyphs.size(), 6U);
    for (std::size_t i = 0; i < again.glyphs.size(); ++i) {
        EXPECT_EQ(again.glyphs[i].rect, first.glyphs[i].rect);
        EXPECT_EQ(again.glyphs[i].uv, first.glyphs[i].uv);
    }

    // "P" carries its bowl high: with row 0 at the bottom, the upper half of its texels holds more ink.
    const TextLayoutResult p = Lay("P", style);
    ASSERT_EQ(p.glyphs.size(), 1U);
    const GlyphQuad& glyph = p.glyphs[0];
    EXPECT_EQ(glyph.rect.x, std::round(glyph.rect.x)) << "whole pixels";
    EXPECT_EQ(glyph.rect.y, std::round(glyph.rect.y));
    // Brings a uv back to whole texels. It rounds instead of truncating, since the product may
    // come out just below the whole number, such as 12.9999 for 13.
    const auto texels = [&](float uv, int size) {
        return static_cast<int>(std::lround(uv * static_cast<float>(size)));
    };
    const int x0 = texels(glyph.uv.x, atlas.Width());
    const int y0 = texels(glyph.uv.y, atlas.Height());
    const int w = texels(glyph.uv.width, atlas.Width());
    const int h = texels(glyph.uv.height, atlas.Height());
    // Equal sizes in texels and pixels mean that the glyph is drawn without scaling and so stays
    // sharp.
    EXPECT_EQ(static_cast<float>(w), glyph.rect.width) << "one texel per pixel";
    EXPECT_EQ(static_cast<float>(h), glyph.rect.height);
    int lower = 0;
    int upper = 0;
    int solid = 0;
    // Adds up the coverage in the lower and the upper half of the glyph, one byte per texel, with
    // row 0 at the bottom. When h is odd the middle row counts as upper: for h = 41 the lower half
    // is rows 0 to 19.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint8_t alpha =
                atlas.Pixels()[static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(atlas.Width()) +
                               static_cast<std::size_t>(x0 + x)];
            (y < h / 2 ? lower : upper) += alpha;
            solid += alpha == 255 ? 1 : 0;
        }
    }
    // More than one fully covered texel per row on average, which a blurred or offset stem would
    // not reach.
    EXPECT_GT(solid, h) << "a crisp stem";
    EXPECT_GT(upper, lower * 5 / 4);
}

// The sizes of one font file share its face: each glyph comes out at its own size, in whatever order the
// sizes ask.
TEST_F(TextLayouts, SizesOfOneFileRasteriseAtTheirOwnSizeInAnyOrder) {
    Engine::FontLibrary& fonts = Engine::FontLibrary::Instance();
    Engine::FontFace* small = fonts.Get(Engine::FontWeight::Regular, 20.0F);
    Engine::FontFace* large = fonts.Get(Engine::FontWeight::Regular, 40.0F);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    // A glyph id belongs to the font file and not to a size, so the id found through the small
    // face also serves the large one.
    const std::uint32_t h = small->Shape("H").at(0).glyphId;
    const Engine::GlyphBitmap first = small->Rasterize(h);
    const Engine::GlyphBitmap big = large->Rasterize(h);
    // The small size is asked for again after the large one. If the shared face had kept the last
    // size set, this bitmap would come out twice as large.
    const Engine::GlyphBitmap again = small->Rasterize(h);
    EXPECT_EQ(again.rows, first.rows);
    EXPECT_EQ(again.width, first.width);
    EXPECT_EQ(again.coverage, first.coverage);
    // Twice the size gives twice the rows, with 2 to spare because both heights are rounded to
    // whole pixels.
    EXPECT_NEAR(static_cast<float>(big.rows), 2.0F * static_cast<float>(first.rows), 2.0F);
    EXPECT_NEAR(large->LineHeight(), 2.0F * small->LineHeight(), 2.0F) << "metrics are whole pixels";
}

TEST_F(TextLayouts, TheAtlasGrowsBetweenFramesSoTheQuadsOfAFrameStayValid) {
    const Engine::GlyphAtlas& atlas = Engine::GlyphAtlas::Instance();
    // A version other than 0 means that glyphs were added earlier in this process, so how full the
    // atlas is can no longer be foreseen.
    if (atlas.Version() != 0) {
        GTEST_SKIP() << "needs a fresh atlas: CTest runs each test in a process of its own";
    }
    const int height = atlas.Height();
    const TextLayoutResult early = Lay("Level");
    TextStyle large;
    large.fontSize = 100.0F;
    // More than half of the atlas, but not all of it.
    Lay("ABCDEFGHIJKLMNOPQRSTUVWXYZ АБВГДЕЖЗИКЛМНОПРСТУФХЦЧШЩЭЮЯ", large);
    // A uv is a fraction of the atlas size. Growing now would make the quads already laid out in
    // this frame point at the wrong texels.
    EXPECT_EQ(atlas.Height(), height) << "not within the frame";
    EXPECT_EQ(Lay("Level").glyphs[0].uv, early.glyphs[0].uv);

    // Ends the frame, after which no quad of it is in use and the atlas may take its new size.
    Step();
    const TextLayoutResult next = Lay("Level");
    EXPECT_EQ(atlas.Height(), 2 * height);
    // The glyph keeps its height in texels while the atlas is twice as high, so its share of the
    // height is halved. Quads have to be laid out anew after the growth for this reason.
    EXPECT_NEAR(next.glyphs[0].uv.height, early.glyphs[0].uv.height / 2.0F, 1e-6F);
}

} // namespace
