/*
 * Turns styled text into positioned glyph and sprite quads, then copies them into a draw list.
 * Layout parses the text, shapes each paragraph into one shared item list, cuts that list into
 * lines and places the lines in the box with y pointing up. Glyphs are looked up in the shared
 * atlas and rasterised on a miss; their texture coordinates are filled in last, once the text has
 * stopped adding to the atlas. AppendTo shifts a finished result to its box without shaping
 * anything again.
 */
#include "engine/text/TextLayout.h"

#include "engine/core/Time.h"
#include "engine/sprites/SpriteAtlas.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/RichText.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace Engine {

namespace {

// A text wider than its box by less than this still fits (sums of advances carry rounding noise).
constexpr float WidthTolerance = 0.01F;

// One glyph or inline sprite of a paragraph, in logical order.
struct Item {
    FontFace* face = nullptr; // null: a sprite
    std::uint32_t glyphId = 0;
    float advance = 0.0F;
    float xOffset = 0.0F;
    float yOffset = 0.0F;
    Color color;
    bool space = false;
    // Points into the parsed paragraphs, which must outlive the items.
    const RichTextRun* sprite = nullptr;
};

// A half-open range of the item list that the paragraphs share, so its indices do not restart with
// a new paragraph.
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0; // past the last item drawn; trailing spaces are left out
    float width = 0.0F;
};

// Falls back to the other weight when the wanted one is missing. The result is null if both are, a
// case Layout rules out before shaping.
FontFace* FaceFor(bool bold, FontFace* regular, FontFace* boldFace) {
    FontFace* wanted = bold ? boldFace : regular;
    return wanted != nullptr ? wanted : (bold ? regular : boldFace);
}

// Appends the paragraph's items in run order. A sprite becomes one item as high as a line;
// neighbouring text runs of one weight go to the shaper as a single segment, and the colours are
// matched to the glyphs afterwards.
void ShapeParagraph(const RichTextParagraph& paragraph, FontFace* regular, FontFace* bold, float spriteHeight,
                    std::vector<Item>& items) {
    const std::vector<RichTextRun>& runs = paragraph.runs;
    std::size_t r = 0;
    while (r < runs.size()) {
        if (!runs[r].sprite.empty()) {
            const SpriteInfo* info = SpriteAtlas::Instance().Find(runs[r].sprite);
            Item item;
            // An unknown sprite gets square room.
            item.advance = spriteHeight * (info != nullptr ? info->aspect : 1.0F);
            item.color = runs[r].color;
            item.sprite = &runs[r];
            items.push_back(item);
            ++r;
            continue;
        }
        // Runs of one face are shaped together, so kerning holds across a colour change.
        std::size_t last = r;
        while (last + 1 < runs.size() && runs[last + 1].sprite.empty() &&
               runs[last + 1].bold == runs[r].bold) {
            ++last;
        }
        FontFace* face = FaceFor(runs[r].bold, regular, bold);
        const std::size_t begin = runs[r].begin;
        const std::string_view segment =
            std::string_view(paragraph.text).substr(begin, runs[last].end - begin);
        std::size_t colorRun = r;
        for (const ShapedGlyph& glyph : face->Shape(segment)) {
            // The cluster is an offset within the segment; adding begin makes it one within the
            // paragraph, comparable with the run ends.
            const std::size_t byte = begin + glyph.cluster;
            // Ends are exclusive: with runs [0, 3) and [3, 5), a glyph at byte 3 moves on to the
            // second run's colour. The index only moves forward, so this counts on clusters that
            // do not decrease.
            while (colorRun < last && runs[colorRun].end <= byte) {
                ++colorRun;
            }
            items.push_back({face, glyph.glyphId, glyph.xAdvance, glyph.xOffset, glyph.yOffset,
                             runs[colorRun].color, paragraph.text[byte] == ' ', nullptr});
        }
        r = last + 1;
    }
}

float Width(const std::vector<Item>& items, std::size_t begin, std::size_t end) {
    float width = 0.0F;
    for (std::size_t i = begin; i < end; ++i) {
        width += items[i].advance;
    }
    return width;
}

// Greedy breaking: a line ends at the last space that keeps it within the width; a word longer than the
// whole width is cut between glyphs.
void BreakLines(const std::vector<Item>& items, std::size_t begin, std::size_t end, float maxWidth,
                std::vector<Line>& lines) {
    // Trims trailing spaces before measuring, so they do not shift centred or right-aligned lines.
    // An empty range still adds a line, which is how blank paragraphs keep their height.
    const auto finish = [&](std::size_t from, std::size_t to) {
        while (to > from && items[to - 1].space) {
            --to;
        }
        lines.push_back({from, to, Width(items, from, to)});
    };
    std::size_t start = begin;
    float pen = 0.0F;
    std::size_t lastSpace = end; // none on this line yet
    for (std::size_t i = begin; i < end; ++i) {
        const Item& item = items[i];
        // Spaces do not start a new line themselves; they may run past the edge, where finish
        // trims them.
        if (item.space) {
            lastSpace = i;
            pen += item.advance;
            continue;
        }
        // The first item of a line is accepted however wide it is; otherwise the break would
        // repeat without progress. With a width of 50 and advances of 10, "aaa bbb" overflows at
        // the second b: "aaa" becomes a line of width 30 and the next one starts at the first b.
        if (i > start && pen + item.advance > maxWidth + WidthTolerance) {
            std::size_t next = i;
            if (lastSpace != end) {
                finish(start, lastSpace);
                next = lastSpace + 1;
            } else {
                finish(start, i);
            }
            while (next < i && items[next].space) {
                ++next;
            }
            start = next;
            // Items between the break and i were already passed, so their advances are counted
            // again for the new line.
            pen = Width(items, start, i);
            lastSpace = end;
        }
        pen += item.advance;
    }
    finish(start, end);
}

} // namespace

TextLayoutResult TextLayout::Layout(std::string_view text, const TextStyle& style, Vector2 boxSize) {
    TextLayoutResult result;
    if (text.empty()) {
        return result;
    }
    const std::vector<RichTextParagraph> paragraphs =
        RichText::Parse(text, style.color, style.bold, style.richText);
    FontLibrary& fonts = FontLibrary::Instance();
    FontFace* const regular = fonts.Get(FontWeight::Regular, style.fontSize);
    FontFace* const bold = fonts.Get(FontWeight::Bold, style.fontSize);
    const FontFace* const metrics = regular != nullptr ? regular : bold;
    // Neither weight is available, so the result stays empty, with a line count of 0.
    if (metrics == nullptr) {
        return result;
    }
    const float ascender = metrics->Ascender();
    const float descender = metrics->Descender();
    // The descender is a signed offset from the baseline: an ascender of 24 and a descender of -8
    // give a height of 32.
    const float spriteHeight = ascender - descender;
    const float lineAdvance = metrics->LineHeight() * style.lineSpacing;
    const bool wrap = style.wrap && boxSize.x > 0.0F;

    std::vector<Item> items;
    std::vector<Line> lines;
    for (const RichTextParagraph& paragraph : paragraphs) {
        const std::size_t begin = items.size();
        ShapeParagraph(paragraph, regular, bold, spriteHeight, items);
        if (wrap) {
            BreakLines(items, begin, items.size(), boxSize.x, lines);
        } else {
            // Without wrapping a paragraph is one line, with its trailing spaces trimmed as
            // BreakLines does.
            lines.push_back({begin, items.size(), 0.0F});
            std::size_t end = items.size();
            while (end > begin && items[end - 1].space) {
                --end;
            }
            lines.back().end = end;
            lines.back().width = Width(items, begin, end);
        }
    }

    result.lineCount = static_cast<int>(lines.size());
    for (const Line& line : lines) {
        result.preferredSize.x = std::max(result.preferredSize.x, line.width);
    }
    // Parse yields at least one paragraph and each adds at least one line, so size() - 1 cannot
    // wrap around. With a height of 32 and an advance of 36, three lines need 32 + 2 * 36 = 104.
    result.preferredSize.y = ascender - descender + static_cast<float>(lines.size() - 1) * lineAdvance;

    // Without a size of its own the box is as large as the text.
    const float boxWidth = boxSize.x > 0.0F ? boxSize.x : result.preferredSize.x;
    const float boxHeight = boxSize.y > 0.0F ? boxSize.y : result.preferredSize.y;
    // Relies on the enumerators standing row by row in threes: MiddleRight is 5, so column 2 and
    // row 1.
    const auto column = static_cast<int>(style.alignment) % 3; // left, centre, right
    const auto row = static_cast<int>(style.alignment) / 3;    // upper, middle, lower
    // The top edge of the text, measured up from the box's bottom. A text 104 high in a box of 200
    // starts at 200, 152 or 104 for upper, middle and lower.
    const float blockTop = row == 0   ? boxHeight
                           : row == 1 ? (boxHeight + result.preferredSize.y) * 0.5F
                                      : result.preferredSize.y;

    GlyphAtlas& atlas = GlyphAtlas::Instance();
    atlas.BeginLayout(Time::FrameCount());
    std::vector<const GlyphAtlas::Slot*> slots;
    // Pens and baselines sit on whole pixels so that every glyph maps texel to pixel: no blur.
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        const float baseline = std::round(blockTop - ascender - static_cast<float>(l) * lineAdvance);
        const float lineX = std::round(column == 0   ? 0.0F
                                       : column == 1 ? (boxWidth - line.width) * 0.5F
                                                     : boxWidth - line.width);
        float pen = lineX;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Item& item = items[i];
            if (item.sprite != nullptr) {
                result.sprites.push_back({item.sprite->sprite,
                                          {std::round(pen), baseline + descender, item.advance, spriteHeight},
                                          item.color});
            } else if (!item.space) {
                // Face file, size and glyph together identify a bitmap, so texts of the same size
                // share slots whatever their colour.
                const std::uint64_t key =
                    GlyphAtlas::Key(item.face->FileId(), item.face->Size26_6(), item.glyphId);
                const GlyphAtlas::Slot* slot = atlas.Find(key);
                if (slot == nullptr) {
                    const GlyphBitmap bitmap = item.face->Rasterize(item.glyphId);
                    slot =
                        &atlas.Add(key, bitmap.width, bitmap.rows, bitmap.left, bitmap.top, bitmap.coverage);
                }
                // A glyph without pixels gets no quad but still moves the pen.
                if (slot->width > 0) {
                    const float x = std::round(pen + item.xOffset) + static_cast<float>(slot->left);
                    const float top = baseline + std::round(item.yOffset) + static_cast<float>(slot->top);
                    // The rect starts at its lower edge, hence top minus height: a top of 120 and
                    // a height of 25 give y = 95.
                    result.glyphs.push_back(
                        {{x, top - static_cast<float>(slot->height), static_cast<float>(slot->width),
                          static_cast<float>(slot->height)},
                         {},
                         item.color});
                    // Pushed together with the quad, so slots[g] belongs to result.glyphs[g] in
                    // the loop below. The pointers must stay valid while later glyphs are added.
                    slots.push_back(slot);
                }
            }
            // The pen keeps its fraction and rounding happens per glyph, so rounding errors do not
            // add up along the line.
            pen += item.advance;
        }
    }
    // Only now is the atlas's size final for this text.
    for (std::size_t g = 0; g < slots.size(); ++g) {
        result.glyphs[g].uv = atlas.Uv(*slots[g]);
    }
    return result;
}

// Uses the box's corner but not its size, as alignment was settled in Layout. Glyphs are added
// before sprites, whatever their order in the text.
void TextLayout::AppendTo(DrawList2D& list, const TextLayoutResult& layout, const Rect& box) {
    // The box's corner goes to a whole pixel too, keeping the glyphs texel-aligned.
    const float originX = std::round(box.x);
    const float originY = std::round(box.y);
    for (const GlyphQuad& glyph : layout.glyphs) {
        Quad2D quad;
        quad.rect = {originX + glyph.rect.x, originY + glyph.rect.y, glyph.rect.width, glyph.rect.height};
        quad.color = glyph.color;
        quad.colorTop = glyph.color;
        quad.page = TexturePage::Glyphs;
        quad.uv = glyph.uv;
        list.Add(quad);
    }
    if (layout.sprites.empty()) {
        return;
    }
    const SpriteAtlas& sprites = SpriteAtlas::Instance();
    for (const SpriteQuad& sprite : layout.sprites) {
        const SpriteInfo* info = sprites.Find(sprite.name);
        if (info == nullptr) {
            continue; // an unknown sprite keeps its room in the text but draws nothing
        }
        Quad2D quad;
        quad.rect = {originX + sprite.rect.x, originY + sprite.rect.y, sprite.rect.width, sprite.rect.height};
        quad.color = sprite.color;
        quad.colorTop = sprite.color;
        quad.page = TexturePage::Sprites;
        quad.uv = info->uv;
        list.Add(quad);
    }
}

} // namespace Engine
