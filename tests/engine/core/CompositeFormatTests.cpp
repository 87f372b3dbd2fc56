/*
 * Pins down the text that CompositeFormat makes from a format string with numbered items and a
 * list of arguments. Good formats are rows of format, arguments and exact expected text, which
 * ExpectFormats runs one after another. The groups cover item syntax, whole numbers, floating
 * point, custom patterns and argument lists. Malformed formats come last and must return an error
 * that says what is wrong and at which position.
 */
#include "engine/core/CompositeFormat.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace Engine {
namespace {

// One row: the text must match to the byte, including blanks from alignment.
struct FormatCase {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
};

// A format that returns an error ends the helper, so the rows after it are not run; a wrong text
// is only reported and the loop goes on. The ASSERT needs a function that returns void.
void ExpectFormats(const std::vector<FormatCase>& cases) {
    for (const FormatCase& c : cases) {
        const auto result = CompositeFormat::Format(c.format, c.args);
        ASSERT_TRUE(result.has_value()) << "\"" << c.format << "\": " << result.error();
        EXPECT_EQ(*result, c.expected) << "\"" << c.format << "\"";
    }
}

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A positive width pads on the left and a negative one on the right: 42 in {0,5} gets three blanks
// in front. A width is a minimum, so 12345 in {0,2} stays whole. In "{{{0}}}" the first two braces
// are one literal brace and the third opens the item; the closing side mirrors this. A null C
// string gives empty text and no error.
TEST(CompositeFormatTests, ItemsAlignmentBracesAndArgumentKinds) {
    ExpectFormats({
        {"{0}/{1}", {3, 10}, "3/10"},
        {"{1:00}:{2:00}", {0, 3, 7}, "03:07"},
        {"{0}{0}{1}", {"a", "b"}, "aab"},
        {"no items", {}, "no items"},
        {"{{{0}}} {{}}", {1}, "{1} {}"},
        {"{0,5}|{0,-5}|", {42}, "   42|42   |"},
        {"{0,2}", {12345}, "12345"},
        {"{0 , 4 :00}", {7}, "  07"},
        {"{0,8:F2}", {-3.14159}, "   -3.14"},
        {"{0,6}|{1,-5}|", {"Привет", "Мир"}, "Привет|Мир  |"}, // width counts letters, not bytes
        {"{0,3}", {"\xF0\x9F\x98\x80"}, " \xF0\x9F\x98\x80"},  // an emoji is two UTF-16 units
        {"{0:D2}|{1:0.00}", {"text", true}, "text|True"},      // texts ignore the format string
        {"{0} {1}", {true, false}, "True False"},
        {"{0}{1}{2}{3}", {std::string("s"), "c", std::string_view("v"), 'x'}, "scvx"},
        {"{0}", {static_cast<const char*>(nullptr)}, ""},
    });
}

// The number after D is a minimum of digits and does not count the sign: -7 with D3 is -007. N
// without a number gives two decimals. G3 keeps three significant digits, and as 12345 has five
// before the point it becomes 1.23E+04; with G5 it fits and stays plain. A lower-case g also
// writes a small e.
TEST(CompositeFormatTests, WholeNumbers) {
    ExpectFormats({
        {"{0:D3}|{1:D3}|{2:d}|{3:D2}", {7, -7, 0, 123}, "007|-007|0|123"},
        {"{0}|{1}",
         {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::uint64_t>::max()},
         "-9223372036854775808|18446744073709551615"},
        {"{0}|{1}|{2}", {std::int8_t{-5}, std::uint8_t{200}, std::int16_t{-300}}, "-5|200|-300"},
        {"{0:N0}|{1:N0}|{2:N0}|{3:N}", {1234567, -1234567, 999, 1234}, "1,234,567|-1,234,567|999|1,234.00"},
        {"{0:F2}|{0:F0}|{1:f1}", {5, -12}, "5.00|5|-12.0"},
        {"{0:G}|{0:G3}|{1:G3}|{0:G5}|{2:g2}", {12345, 12355, 100}, "12345|1.23E+04|1.24E+04|12345|1e+02"},
    });
}

TEST(CompositeFormatTests, FloatingPointStandardFormats) {
    ExpectFormats({
        // Shortest round-trip text; scientific beyond 15 (double) or 7 (float) digits or below 1E-04.
        {"{0}|{1}|{2}", {0.1, 0.1 + 0.2, 1.0 / 3.0}, "0.1|0.30000000000000004|0.3333333333333333"},
        {"{0}|{1}|{2}|{3}", {1e15, 123456789012345.0, 1e-5, 0.0001}, "1E+15|123456789012345|1E-05|0.0001"},
        {"{0}|{1}|{2}|{3}", {100.0, -60.0, -0.0, 5e-324}, "100|-60|-0|5E-324"},
        {"{0}", {std::numeric_limits<double>::max()}, "1.7976931348623157E+308"},
        {"{0}|{1}|{2}|{3}|{4}",
         {0.1f, 1.0f / 3.0f, 1e7f, 16777216.0f, std::numeric_limits<float>::max()},
         "0.1|0.33333334|1E+07|16777216|3.4028235E+38"},
        // Fixed: rounded half away from zero on the exact binary value (2.675 is 2.67499999...).
        {"{0:F2}|{1:F2}|{2:F2}|{3:F}", {3.14159, 2.675, 0.125, 1.0}, "3.14|2.67|0.13|1.00"},
        {"{0:F0}|{1:F0}|{2:F0}|{3:F0}", {2.5, -2.5, 0.5, 1.5}, "3|-3|1|2"},
        {"{0:F1}|{1:F3}|{2:F0}", {-0.04, 1e-10, 1e23}, "-0.0|0.000|99999999999999991611392"},
        {"{0:F2}|{0:F10}", {0.1f}, "0.10|0.1000000015"},
        {"{0:N2}|{1:N1}|{2:N0}", {1234.5, -1234567.25, 0.4}, "1,234.50|-1,234,567.3|0"},
        {"{0:G3}|{1:G3}|{2:G1}|{3:g4}|{4:G17}",
         {1234.5, 0.0001234, 0.25, 12345678.0, 0.1},
         "1.23E+03|0.000123|0.3|1.235e+07|0.10000000000000001"},
        {"{0:F2}|{1:N0}|{2:0.00}|{3:D}|{4:G}",
         {NaN, Inf, -Inf, NaN, -Inf},
         "NaN|Infinity|-Infinity|NaN|-Infinity"},
    });
}

// Each comma at the end of the digits divides by 1000, so 12345 with "0," is 12. The percent sign
// multiplies by 100 and the per mille sign by 1000: 0.0125 becomes 12.5 and rounds to 13. Sections
// stand for positive, negative and zero. An empty negative section falls back to the first, with a
// minus sign. The zero section is also taken when rounding leaves nothing, as for -0.04 with one
// decimal. A # prints no digit for zero, so "#" of 0 is empty text.
TEST(CompositeFormatTests, CustomFormats) {
    ExpectFormats({
        {"{0:00}|{1:00}|{2:00}|{3:00}", {5, 59.5, 5.7, -5}, "05|60|06|-05"},
        {"{0:00.00}|{1:0.##}|{2:0.##}|{3:0.##}", {3.14159, 1.5, 2.0, 1.005}, "03.14|1.5|2|1.01"},
        // Custom formats round the 15 significant digits, so 2.675 becomes 2.68 here (F2 gives 2.67).
        {"{0:0.00}|{1:0.00}|{2:0.000000000}",
         {2.675, 1e20, 0.1f},
         "2.68|100000000000000000000.00|0.100000000"},
        {"{0:0}|{1:0}|{2:0}|{3:0}", {0.5, -0.5, 1.5, 2.5}, "1|-1|2|3"},
        {"{0:#,##0.00}|{1:#,#}|{2:#,##0}|{3:#,##0}|{4:0,000}",
         {1234567.891, 1234, -1234, 5, 5},
         "1,234,567.89|1,234|-1,234|5|0,005"},
        {"{0:#,##0.00}", {0.5}, "0.50"},
        {"[{0:#}]|[{1:0}]|[{2:#.##}]|[{3:#.##}]", {0, 0, 0.001, -0.001}, "[]|[0]|[]|[]"},
        {"{0:0.0}|{1:0.0}", {-0.04, -0.5}, "-0.0|-0.5"},
        {"{0:0,}|{1:0,,}|{2:#,##0,}", {12345, 1234567890, 1234567}, "12|1235|1,235"},
        {"{0:0.0%}|{1:0%}|{2:0\xE2\x80\xB0}", {0.256, 1, 0.0125}, "25.6%|100%|13\xE2\x80\xB0"},
        {"{0:'#'0}|{0:\"val: \"0}|{0:\\#0}|{0:0' kg'}|{0:abc}", {5}, "#5|val: 5|#5|5 kg|abc"},
        {"{0:0;(0);zero}|{1:0;(0);zero}|{2:0;(0);zero}|{1:0;(0)}", {-5, 0, 5}, "(5)|zero|5|0"},
        {"{0:+0;-0;0}|{1:+0;-0;0}|{2:+0;-0;0}|{0:0;;zero}", {5, -5, 0}, "+5|-5|0|5"},
        {"{0:0;;zero}|{1:0.0;(0.0);zero}", {-5, -0.04}, "-5|zero"},
        {"{0:0.00E+00}|{1:0.0e0}|{2:0.0E+0}", {12345, 0.000123, -1500}, "1.23E+04|1.2e-4|-1.5E+3"},
        {"{0:Fx}|{0:mm}", {5}, "Fx|mm"}, // a letter not followed by digits only is custom text
    });
}

TEST(CompositeFormatTests, ArgumentListsFromASpan) {
    std::vector<FormatArg> args;
    args.emplace_back(std::string("level ") + "12"); // a temporary: the list keeps its own copy
    args.emplace_back(3);
    args.emplace_back(2.5);
    const auto result = CompositeFormat::Format("{0}: {1} of {2:F1}", args);
    ASSERT_TRUE(result.has_value()) << result.error();
    EXPECT_EQ(*result, "level 12: 3 of 2.5");

    // FormatValue takes the part after the colon alone, without braces. An empty format gives the
    // same text as a plain {0}.
    EXPECT_EQ(CompositeFormat::FormatValue(7, "000").value(), "007");
    EXPECT_EQ(CompositeFormat::FormatValue(7.25, "").value(), "7.25");
}

TEST(CompositeFormatTests, MalformedFormatsAndBadArgumentsAreErrors) {
    // One malformed row with a piece of the message it must cause. In "{0:}}" the first brace
    // closes the item and the second stands alone. The huge index, width and precision must be
    // refused, not tried out. D is for whole numbers only, so 1.5 is an error, while X, E and Q
    // are refused as formats.
    const struct {
        const char* format;
        std::vector<FormatArg> args;
        const char* messagePart;
    } cases[] = {
        {"{", {1}, "not closed"},
        {"{0", {1}, "not closed"},
        {"{0:00", {1}, "not closed"},
        {"{0,", {1}, "not closed"},
        {"}", {1}, "'}'"},
        {"abc}", {1}, "'}'"},
        {"{0}}", {1}, "'}'"},
        {"{0:}}", {1}, "'}'"},
        {"{x}", {1}, "index"},
        {"{-1}", {1}, "index"},
        {"{ 0}", {1}, "index"},
        {"{1}", {1}, "index 1"},
        {"{0}", {}, "index 0"},
        {"{1000000}", {1}, "index"},
        {"{0,}", {1}, "alignment"},
        {"{0,-}", {1}, "alignment"},
        {"{0,1000000}", {1}, "alignment"},
        {"{0,5x}", {1}, "expected"},
        {"{0 x}", {1}, "expected"},
        {"{0:{0}}", {1}, "'{'"},
        {"{0:D}", {1.5}, "'D'"},
        {"{0:D2}", {1.5f}, "'D'"},
        {"{0:Q}", {1}, "'Q'"},
        {"{0:X}", {255}, "'X'"},
        {"{0:E2}", {1.5}, "'E'"},
        {"{0:F100}", {1}, "precision"},
    };
    for (const auto& c : cases) {
        const auto result = CompositeFormat::Format(c.format, c.args);
        // The streamed text is evaluated only when the check fails, and then the result does hold
        // a value, so reading it here is valid.
        ASSERT_FALSE(result.has_value()) << "\"" << c.format << "\" gave \"" << *result << "\"";
        EXPECT_NE(result.error().find(c.messagePart), std::string::npos)
            << "\"" << c.format << "\": " << result.error();
        // Whatever the cause, the message must also tell where in the format string the trouble
        // is.
        EXPECT_NE(result.error().find("position"), std::string::npos) << result.error();
    }
}

} // namespace
} // namespace Engine
