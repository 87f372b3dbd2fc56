/*
 * Turns marked-up text into paragraphs of plain text with style runs over them. RichText::Parse
 * cuts its input at angle brackets and feeds a Parser in source order: plain stretches go to Text,
 * bracketed candidates to Tag, and a candidate that Tag refuses goes back in as text. The open
 * colours and the bold depth live in the Parser and outlast line breaks, so a tag may span
 * paragraphs. Text and sprites both end in Append, which keeps the runs in order and without gaps.
 * Take hands the result over and must come last.
 */
#include "engine/text/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <utility>

namespace Engine {

namespace {

// U+FFFC OBJECT REPLACEMENT CHARACTER: holds a sprite's place in the plain text.
constexpr std::string_view SpritePlaceholder = "\xEF\xBF\xBC";

struct NamedColor {
    std::string_view name;
    std::uint32_t rgb;
};

// Names stand in lower case because ParseColor lowers its input before comparing; an entry with a
// capital could not match.
constexpr std::array<NamedColor, 12> NamedColors{{{"white", 0xFFFFFF},
                                                  {"black", 0x000000},
                                                  {"red", 0xFF0000},
                                                  {"green", 0x00FF00},
                                                  {"blue", 0x0000FF},
                                                  {"yellow", 0xFFEB04},
                                                  {"orange", 0xFF8000},
                                                  {"purple", 0xA020F0},
                                                  {"grey", 0x808080},
                                                  {"gray", 0x808080},
                                                  {"lightblue", 0xADD8E6},
                                                  {"cyan", 0x00FFFF}}};

// Works byte for byte, so the result is as long as the input and an offset in one holds in the
// other, which Tag relies on. Going through unsigned char keeps bytes above 0x7F from reaching
// tolower as negative values, which would be undefined.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Strips spaces but not tabs. The result is a view into the caller's text and must not outlive it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// Drops one pair of quotes if both ends match: 'x' gives x, while a value quoted at one end comes
// back unchanged. The size check stops a lone quote from counting as both ends.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// Gives 0 to 15, or -1 for anything that is no hex digit; 'b' and 'B' both give 11.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// The attributes of a tag such as `sprite name="coin" tint=1`, after its name.
std::optional<std::string_view> Attribute(std::string_view attributes, std::string_view key) {
    // Each pass takes one pair off the front, so the input shrinks until the loop ends. For
    // `="asset" name="x"`, the first pass reads an empty name with the value "asset" and the
    // second reaches name.
    while (!(attributes = Trim(attributes)).empty()) {
        const std::size_t equals = attributes.find('=');
        if (equals == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string name = Lower(Trim(attributes.substr(0, equals)));
        std::string_view rest = Trim(attributes.substr(equals + 1));
        std::size_t length = 0;
        if (!rest.empty() && (rest.front() == '"' || rest.front() == '\'')) {
            // A quoted value runs to the next quote of the same kind, so it may hold spaces and
            // equals signs.
            const std::size_t close = rest.find(rest.front(), 1);
            if (close == std::string_view::npos) {
                return std::nullopt;
            }
            length = close + 1;
        } else {
            // Without a following space find returns npos, and min turns that into the whole rest.
            length = std::min(rest.find(' '), rest.size());
        }
        // The name was lowered above, so key must be passed in lower case; the value keeps its own
        // case.
        if (name == key) {
            return Unquote(rest.substr(0, length));
        }
        attributes = rest.substr(length);
    }
    return std::nullopt;
}

// Holds the style in force while the input is read once, front to back. It starts with one
// paragraph, so Append can rely on back() and empty input still yields a paragraph.
class Parser {
public:
    Parser(Color baseColor, bool baseBold) : _baseColor(baseColor), _baseBold(baseBold), _paragraphs(1) {}

    // Goes byte by byte, yet UTF-8 sequences stay whole: their bytes match none of the characters
    // tested here, and Append joins neighbours of one look. Dropping '\r' makes "\r\n" a single
    // break; a trailing '\n' leaves an empty last paragraph.
    void Text(std::string_view text) {
        for (const char c : text) {
            if (c == '\n') {
                _paragraphs.emplace_back();
            } else if (c != '\r') {
                // A tab has no glyph of its own; it reads as a space.
                Append(std::string_view(c == '\t' ? " " : std::string_view(&c, 1)), {});
            }
        }
    }

    // True when the tag is one of ours and has been applied.
    bool Tag(std::string_view tag) {
        tag = Trim(tag);
        // Keywords are matched on the lowered copy but values are cut from the original, so sprite
        // names keep their case.
        const std::string lower = Lower(tag);
        if (lower == "b") {
            ++_boldDepth;
            return true;
        }
        if (lower == "/b") {
            // The floor at zero makes a surplus </b> harmless; a negative depth would cancel a
            // later <b>.
            _boldDepth = std::max(0, _boldDepth - 1);
            return true;
        }
        if (lower == "/color") {
            if (!_colors.empty()) {
                _colors.pop_back();
            }
            return true;
        }
        if (lower.starts_with("color=")) {
            Color color;
            // Refusing before the push leaves the colour stack as it was, and Parse then shows the
            // tag as text.
            if (!RichText::ParseColor(Unquote(Trim(tag.substr(6))), color)) {
                return false;
            }
            // The text's own alpha still applies, so fading a text fades its coloured words too.
            color.a *= _baseColor.a;
            _colors.push_back(color);
            return true;
        }
        // Both `sprite name="x"` and `sprite="asset" name="x"`: the sprite drawn is the one named.
        if (lower.starts_with("sprite ") || lower.starts_with("sprite=")) {
            const std::string_view attributes = tag.substr(6);
            const auto name = Attribute(attributes, "name");
            if (!name || name->empty()) {
                return false;
            }
            const auto tint = Attribute(attributes, "tint");
            // Untinted sprites get white with the base alpha, so they fade along with the text
            // around them.
            const Color color = tint && *tint == "1" ? CurrentColor() : Color{1.0F, 1.0F, 1.0F, _baseColor.a};
            Append(SpritePlaceholder, std::string(*name), color);
            return true;
        }
        return false;
    }

    // Moves the paragraphs out, which leaves the parser without the one that Append needs.
    std::vector<RichTextParagraph> Take() { return std::move(_paragraphs); }

private:
    [[nodiscard]] Color CurrentColor() const { return _colors.empty() ? _baseColor : _colors.back(); }

    // Plain text extends the last run if that run is text of the same look; a sprite gets a run of
    // its own even beside another sprite. With a regular base, `a<b>b</b>` gives the runs [0, 1)
    // regular and [1, 2) bold.
    void Append(std::string_view text, std::string sprite, std::optional<Color> color = std::nullopt) {
        RichTextParagraph& paragraph = _paragraphs.back();
        const Color look = color.value_or(CurrentColor());
        const bool bold = _baseBold || _boldDepth > 0;
        const std::size_t begin = paragraph.text.size();
        paragraph.text.append(text);
        if (sprite.empty() && !paragraph.runs.empty()) {
            RichTextRun& last = paragraph.runs.back();
            if (last.sprite.empty() && last.color == look && last.bold == bold) {
                last.end = paragraph.text.size();
                return;
            }
        }
        paragraph.runs.push_back({begin, paragraph.text.size(), look, bold, std::move(sprite)});
    }

    Color _baseColor;
    bool _baseBold;
    // A count rather than a flag, so nested <b> tags need as many closings before bold ends.
    int _boldDepth = 0;
    std::vector<Color> _colors;
    std::vector<RichTextParagraph> _paragraphs;
};

} // namespace

// On failure color is left untouched. A value starting with '#' is not tried as a name.
bool RichText::ParseColor(std::string_view value, Color& color) {
    if (value.starts_with('#')) {
        const std::string_view digits = value.substr(1);
        std::array<int, 8> nibbles{};
        if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8) {
            return false;
        }
        for (std::size_t i = 0; i < digits.size(); ++i) {
            nibbles[i] = HexDigit(digits[i]);
            if (nibbles[i] < 0) {
                return false;
            }
        }
        const bool shortForm = digits.size() <= 4;
        const std::size_t channels = shortForm ? digits.size() : digits.size() / 2;
        // Alpha starts at 1, so the forms without an alpha digit come out opaque.
        std::array<float, 4> rgba{0.0F, 0.0F, 0.0F, 1.0F};
        for (std::size_t channel = 0; channel < channels; ++channel) {
            // Times 17 doubles a short digit: #F80 reads as FF, 88, 00, which is 255, 136, 0. In
            // the long form, the pair 80 gives 8 * 16 + 0 = 128.
            const int byte =
                shortForm ? nibbles[channel] * 17 : nibbles[channel * 2] * 16 + nibbles[channel * 2 + 1];
            rgba[channel] = static_cast<float>(byte) / 255.0F;
        }
        color = {rgba[0], rgba[1], rgba[2], rgba[3]};
        return true;
    }
    const std::string lower = Lower(value);
    for (const NamedColor& named : NamedColors) {
        if (named.name == lower) {
            color = Color::FromHex(named.rgb);
            return true;
        }
    }
    return false;
}

std::vector<RichTextParagraph> RichText::Parse(std::string_view text, Color baseColor, bool baseBold,
                                               bool richText) {
    Parser parser(baseColor, baseBold);
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t open = richText ? text.find('<', position) : std::string_view::npos;
        if (open == std::string_view::npos) {
            parser.Text(text.substr(position));
            break;
        }
        parser.Text(text.substr(position, open - position));
        // Stopping at another '<' or a line break keeps a stray bracket from swallowing a real
        // tag. In `1 < 2 <b>x</b>` the first '<' runs into the second and becomes text, and the
        // next pass then reads <b>.
        const std::size_t close = text.find_first_of("<>\n", open + 1);
        if (close != std::string_view::npos && text[close] == '>' &&
            parser.Tag(text.substr(open + 1, close - open - 1))) {
            position = close + 1;
        } else {
            // Not a tag of ours: the bracket is text, and so is what follows it.
            parser.Text("<");
            position = open + 1;
        }
    }
    return parser.Take();
}

} // namespace Engine
