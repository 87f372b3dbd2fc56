#pragma once

#include "engine/core/Color.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A stretch of a paragraph's plain text with one look. A sprite run stands for one object replacement
// character (U+FFFC) in the text.
struct RichTextRun {
    std::size_t begin = 0; // byte offsets into the paragraph's text
    std::size_t end = 0;
    Color color;
    bool bold = false;
    std::string sprite; // non-empty: an inline sprite of that name
};

struct RichTextParagraph {
    std::string text;
    std::vector<RichTextRun> runs; // in order, covering the text without gaps
};

// Splits a text at its line breaks and, when rich text is on, reads the tags the game uses: <color=#RRGGBB>,
// <color=#RRGGBBAA>, <color=name> ... </color> (nested), <b> ... </b>, <sprite name="x">. Anything else in
// angle brackets stays text.
class RichText {
public:
    static std::vector<RichTextParagraph> Parse(std::string_view text, Color baseColor, bool baseBold,
                                                bool richText);
    // A colour as tags write it: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a name; false when unknown.
    static bool ParseColor(std::string_view value, Color& color);
};

} // namespace Engine
