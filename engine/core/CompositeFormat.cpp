/*
 * Expands composite format strings such as "{0,8:F2}" into text. Format copies literal text and
 * parses each item into an index, an alignment and a format; FormatValue then turns the argument
 * into text, which Format pads. Numbers become a Number, a string of decimal digits with a scale,
 * so rounding works on decimal digits rather than on binary values. ParseStandard decides whether
 * the item's format is a letter with a precision, written by General, Fixed or plain integer code,
 * or a pattern for Custom. Errors travel back as the unexpected side of Result, and Format adds
 * the position.
 */
#include "engine/core/CompositeFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace Engine {

namespace {

using Result = CompositeFormat::Result;

// Digits of a value held as 0.d1d2d3... x 10^scale. No leading zeros and no trailing zeros; no digits
// at all is zero.
struct Number {
    std::string digits;
    // Where the decimal point lies, counted from the first digit: 1234.5 is "12345" with scale 4,
    // and 0.05 is "5" with scale -1.
    int scale = 0;
    bool negative = false;
    bool floating = false; // floating-point zero keeps its sign
};

// Significant digits kept of a floating-point value before a custom pattern is applied, so that
// the tail of its binary expansion doesn't show.
constexpr int DoubleCustomDigits = 15;
constexpr int FloatCustomDigits = 7;
constexpr int DoubleGeneralDigits = 15;
constexpr int FloatGeneralDigits = 7;
constexpr int MaxPrecision = 99;
// The parsing loops stop once a number reaches this limit, so the largest they can produce is
// 9,999,999 and no overflow is possible.
constexpr int MaxIndexOrWidth = 1'000'000;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Trailing zeros carry no value because scale counts from the front: 1200 becomes "12" with scale
// still 4. The writers put the zeros back when digits run out.
void TrimTrailingZeros(Number& number) {
    while (!number.digits.empty() && number.digits.back() == '0') {
        number.digits.pop_back();
    }
    if (number.digits.empty()) {
        number.scale = 0;
    }
}

Number FromInteger(std::uint64_t magnitude, bool negative) {
    Number number;
    number.digits = std::to_string(magnitude);
    number.scale = static_cast<int>(number.digits.size());
    number.negative = negative && magnitude != 0;
    if (magnitude == 0) {
        number.digits.clear();
        number.scale = 0;
    }
    TrimTrailingZeros(number);
    return number;
}

// Reads to_chars' scientific form "d.ddde+XX" (no sign: callers pass magnitudes).
Number FromScientific(std::string_view text, bool negative) {
    Number number;
    number.floating = true;
    number.negative = negative;
    const std::size_t e = text.find('e');
    for (const char c : text.substr(0, e)) {
        if (IsDigit(c)) {
            number.digits += c;
        }
    }
    int exponent = 0;
    std::string_view exponentText = text.substr(e + 1);
    // from_chars doesn't accept a leading plus sign, which to_chars does write.
    if (!exponentText.empty() && exponentText.front() == '+') {
        exponentText.remove_prefix(1);
    }
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    // The text has one digit before its point while Number has none, hence the extra one: 2.5e+01
    // gives "25" with scale 2.
    number.scale = exponent + 1;
    TrimTrailingZeros(number);
    return number;
}

// Every significant digit of the binary value: a double has at most 767 of them, so with 767 digits
// after the point to_chars has nothing left to round.
Number ExactDigits(double value) {
    // Room for the longest output: one digit, the point, 767 digits and an exponent of up to five
    // characters, 774 in all.
    char buffer[800];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 767);
    return FromScientific(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)),
                          std::signbit(value));
}

// Gives the fewest digits that read back as the same T. T matters: the float 0.1F gives "1" here,
// but widened to double first it would give "10000000149011612".
template <class T>
Number ShortestDigits(T value) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    return FromScientific(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)),
                          std::signbit(value));
}

// Keeps `position` digits (counted from the first digit, may be zero or negative), rounding half away
// from zero on the digits that are there.
void Round(Number& number, int position) {
    std::string& digits = number.digits;
    const int length = static_cast<int>(digits.size());
    int kept = std::clamp(position, 0, length);
    // The two differ when position was clamped. A negative position means the value is below a
    // tenth of the last unit kept, so it goes to zero whatever its first digit; a position past
    // the end cuts nothing. Position 0 can still round up: 0.6 to a whole number becomes "1" with
    // scale 1.
    if (kept == position && kept < length && digits[static_cast<std::size_t>(kept)] >= '5') {
        // A carry turns nines into zeros, which are dropped rather than stored. When all the kept
        // digits are nines, the value becomes a one a place higher: 9.96 to two digits goes from
        // "996", scale 1, to "1", scale 2, which is 10.
        while (kept > 0 && digits[static_cast<std::size_t>(kept - 1)] == '9') {
            --kept;
        }
        if (kept > 0) {
            ++digits[static_cast<std::size_t>(kept - 1)];
        } else {
            ++number.scale;
            digits[0] = '1';
            kept = 1;
        }
    } else {
        // Cutting can expose zeros, and these must go to keep the rule of no trailing zeros:
        // "1004" cut to three digits ends as "1".
        while (kept > 0 && digits[static_cast<std::size_t>(kept - 1)] == '0') {
            --kept;
        }
    }
    digits.resize(static_cast<std::size_t>(kept));
    if (kept == 0) {
        number.scale = 0;
        if (!number.floating) {
            number.negative = false;
        }
    }
}

void AppendExponent(std::string& out, int exponent, char letter, int minDigits, bool plusSign) {
    out += letter;
    if (exponent < 0) {
        out += '-';
        exponent = -exponent;
    } else if (plusSign) {
        out += '+';
    }
    // minDigits is a minimum and longer exponents are written whole: with 2 and a plus sign, 5
    // gives E+05 and 123 gives E+123.
    const std::string digits = std::to_string(exponent);
    out.append(static_cast<std::size_t>(std::max(0, minDigits - static_cast<int>(digits.size()))), '0');
    out += digits;
}

// G: plain digits, or d.dddE+xx when the exponent is beyond the precision or below -4.
std::string General(const Number& number, int maxDigits, char exponentLetter) {
    std::string out = number.negative ? "-" : "";
    int position = number.scale;
    bool scientific = false;
    // Scale is one more than the scientific exponent, so -3 here stands for E-04: 0.0001 has scale
    // -3 and stays plain, while 0.00001 has scale -4 and becomes 1E-05.
    if (position > maxDigits || position < -3) {
        position = 1;
        scientific = true;
    }
    std::size_t next = 0;
    const auto digit = [&] { return next < number.digits.size() ? number.digits[next++] : '0'; };
    if (position > 0) {
        for (; position > 0; --position) {
            out += digit();
        }
    } else {
        out += '0';
    }
    // A negative position is the number of zeros between the point and the first digit: 0.05, with
    // scale -1, is written as "0", ".", one zero and then "5".
    if (next < number.digits.size() || position < 0) {
        out += '.';
        for (; position < 0; ++position) {
            out += '0';
        }
        out.append(number.digits, next);
    }
    if (scientific) {
        AppendExponent(out, number.scale - 1, exponentLetter, 2, true);
    }
    return out;
}

// F and N: the whole part (grouped by three for N), then exactly `decimals` digits.
std::string Fixed(const Number& number, int decimals, bool grouped) {
    // Digits beyond `decimals` are cut here, not rounded, so a value with a fraction has to be
    // rounded by the caller first. Whole numbers have nothing to cut.
    std::string out = number.negative ? "-" : "";
    std::size_t next = 0;
    const auto digit = [&] { return next < number.digits.size() ? number.digits[next++] : '0'; };
    int position = number.scale;
    if (position > 0) {
        std::string whole;
        for (int i = 0; i < position; ++i) {
            whole += digit();
        }
        if (grouped) {
            for (std::size_t i = 0; i < whole.size(); ++i) {
                // A comma goes where the number of digits still to come is a multiple of three:
                // for 1234567 that is before index 1 (six left) and index 4 (three left), giving
                // 1,234,567.
                if (i > 0 && (whole.size() - i) % 3 == 0) {
                    out += ',';
                }
                out += whole[i];
            }
        } else {
            out += whole;
        }
    } else {
        out += '0';
    }
    if (decimals > 0) {
        out += '.';
        // Zeros that the scale calls for use up decimals before any digit does: 0.05 with three
        // decimals writes one zero, then "5", then a filling zero, giving 0.050.
        if (position < 0) {
            const int zeros = std::min(-position, decimals);
            out.append(static_cast<std::size_t>(zeros), '0');
            decimals -= zeros;
        }
        for (; decimals > 0; --decimals) {
            out += digit();
        }
    }
    return out;
}

// ---- custom numeric formats ----

// The byte at `index`, or '\0' past the end: the scanners below treat the end like a terminator.
char At(std::string_view format, std::size_t index) {
    return index < format.size() ? format[index] : '\0';
}

bool IsPerMille(std::string_view format, std::size_t index) {
    // The sign takes three bytes in UTF-8 and other characters start with the same byte, so all
    // three are compared. The index must not lie past the end, or substr throws; the callers pass
    // the place of a byte just read.
    return format.substr(index, 3) == "\xE2\x80\xB0";
}

// Start of section 0 (positive), 1 (negative) or 2 (zero); 0 when that section is missing or empty.
std::size_t FindSection(std::string_view format, int section) {
    if (section == 0) {
        return 0;
    }
    std::size_t src = 0;
    while (true) {
        const char ch = At(format, src++);
        switch (ch) {
        case '\'':
        case '"':
            // A semicolon in quotes or after a backslash is plain text and must not count as a
            // separator, so both forms are stepped over whole. An unclosed quote runs to the end.
            while (At(format, src) != '\0' && At(format, src++) != ch) {
            }
            break;
        case '\\':
            if (At(format, src) != '\0') {
                ++src;
            }
            break;
        case ';':
            if (--section != 0) {
                break;
            }
            // Falling back to 0 also tells Custom to write the minus sign itself. With a negative
            // section of its own the pattern decides: -5 is "(5)" under "0;(0)" but "-5" under "0"
            // or "0;".
            if (At(format, src) != '\0' && At(format, src) != ';') {
                return src;
            }
            return 0;
        case '\0':
            return 0;
        default:
            break;
        }
    }
}

std::string Custom(Number number, std::string_view format) {
    std::size_t section = FindSection(format, number.digits.empty() ? 2 : number.negative ? 1 : 0);
    int digitCount = 0;
    int decimalPos = -1;
    int firstDigit = 0;
    int lastDigit = 0;
    bool scientific = false;
    bool thousandSeps = false;

    // First pass over the section: count placeholders, find the point, groups, scaling and exponent;
    // then round to what the section shows. A value that rounds to zero is written by the zero section.
    while (true) {
        constexpr int None = 0x7fffffff;
        digitCount = 0;
        decimalPos = -1;
        firstDigit = None;
        lastDigit = 0;
        scientific = false;
        thousandSeps = false;
        int thousandPos = -1;
        int thousandCount = 0;
        int scaleAdjust = 0;
        std::size_t src = section;
        char ch = 0;
        while ((ch = At(format, src++)) != '\0' && ch != ';') {
            switch (ch) {
            case '#':
                ++digitCount;
                break;
            // These are counts of placeholders seen so far: "#0.0#" ends with firstDigit 1,
            // decimalPos 2, lastDigit 3 and digitCount 4.
            case '0':
                if (firstDigit == None) {
                    firstDigit = digitCount;
                }
                ++digitCount;
                lastDigit = digitCount;
                break;
            case '.':
                if (decimalPos < 0) {
                    decimalPos = digitCount;
                }
                break;
            case ',':
                // A comma's meaning depends on what follows. If another comma comes after more
                // placeholders, the earlier one was a group separator; a run right before the
                // point, or at the end of the whole part, scales instead. "#,##0," does both:
                // 1234567 becomes 1,235.
                if (digitCount > 0 && decimalPos < 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == digitCount) {
                            ++thousandCount;
                            break;
                        }
                        thousandSeps = true;
                    }
                    thousandPos = digitCount;
                    thousandCount = 1;
                }
                break;
            case '%':
                // Scaling moves the point and leaves the digits alone: 0.25 under "0%" goes from
                // scale 0 to scale 2 and is written as 25%.
                scaleAdjust += 2;
                break;
            case '\xE2':
                if (IsPerMille(format, src - 1)) {
                    scaleAdjust += 3;
                    src += 2;
                }
                break;
            case '\'':
            case '"':
                while (At(format, src) != '\0' && At(format, src++) != ch) {
                }
                break;
            case '\\':
                if (At(format, src) != '\0') {
                    ++src;
                }
                break;
            case 'E':
            case 'e':
                // An E counts as an exponent only with at least one zero after it, possibly behind
                // a sign; otherwise it is literal text. The first step of the loop passes the sign
                // or the first zero.
                if (At(format, src) == '0' ||
                    ((At(format, src) == '+' || At(format, src) == '-') && At(format, src + 1) == '0')) {
                    while (At(format, ++src) == '0') {
                    }
                    scientific = true;
                }
                break;
            default:
                break;
            }
        }
        if (decimalPos < 0) {
            decimalPos = digitCount;
        }
        if (thousandPos >= 0) {
            if (thousandPos == decimalPos) {
                scaleAdjust -= thousandCount * 3; // "0," divides by 1000
            } else {
                thousandSeps = true;
            }
        }
        if (!number.digits.empty()) {
            number.scale += scaleAdjust;
            // In scientific form every placeholder is a significant digit. Otherwise the digits
            // kept are those before the point plus one for each decimal placeholder: 12.345 under
            // "0.0#" keeps 2 + 2 and becomes 12.35.
            Round(number, scientific ? digitCount : number.scale + digitCount - decimalPos);
            if (number.digits.empty()) {
                const std::size_t zeroSection = FindSection(format, 2);
                // The zero section has placeholders of its own, so the scan starts again there.
                // The digits are empty by then, so nothing is scaled or rounded twice. Under
                // "0.0;-0.0;zero", 0.001 comes out as "zero".
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            if (!number.floating) {
                number.negative = false;
            }
            number.scale = 0;
        }
        break;
    }

    // Second pass: write. digitPosition counts down the place of the next placeholder (1 = units);
    // `adjust` is how many more whole digits the value has than the section has placeholders.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    // From here both are places relative to the point: "#0.0#" gives firstDigit 1 and lastDigit
    // -1. That forces zeros from the units place through the first decimal, while the second
    // decimal is left out if there is no digit for it.
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digitPosition = scientific ? decimalPos : std::max(number.scale, decimalPos);
    // Positive: the first placeholder or point also writes the surplus digits, so 1234 under "0"
    // is not cut. Negative: that many leading placeholders have no digit and write a zero or
    // nothing, so 5 under "000" starts at -2 and gives 005.
    int adjust = scientific ? 0 : number.scale - decimalPos;

    std::string out;
    if (number.negative && section == 0 && number.scale != 0) {
        out += '-';
    }
    const std::string& digits = number.digits;
    std::size_t next = 0;
    const auto group = [&] {
        // Must run before digitPosition is lowered: the comma follows the digit at place 4, 7 and
        // so on, as in 1,234.
        if (thousandSeps && digitPosition > 1 && (digitPosition - 1) % 3 == 0) {
            out += ',';
        }
    };
    bool decimalWritten = false;
    std::size_t src = section;
    char ch = 0;
    while ((ch = At(format, src++)) != '\0' && ch != ';') {
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            for (; adjust > 0; --adjust, --digitPosition) {
                out += next < digits.size() ? digits[next++] : '0';
                group();
            }
        }
        switch (ch) {
        case '#':
        case '0': {
            char digit = '\0';
            if (adjust < 0) {
                ++adjust;
                digit = digitPosition <= firstDigit ? '0' : '\0';
            } else if (next < digits.size()) {
                digit = digits[next++];
            } else {
                digit = digitPosition > lastDigit ? '0' : '\0';
            }
            if (digit != '\0') {
                out += digit;
                group();
            }
            --digitPosition;
            break;
        }
        case '.':
            if (digitPosition != 0 || decimalWritten) {
                break; // only the first point counts
            }
            // The point is written if a decimal is sure to follow, either a forced zero or a digit
            // that is left: under "0.##", 5 gives "5" and 5.2 gives "5.2".
            if (lastDigit < 0 || (decimalPos < digitCount && next < digits.size())) {
                out += '.';
                decimalWritten = true;
            }
            break;
        case '%':
            out += '%';
            break;
        case '\xE2':
            out += ch;
            if (IsPerMille(format, src - 1)) {
                out += format.substr(src, 2);
                src += 2;
            }
            break;
        // Commas outside quotes did their work in the first pass and are not copied.
        case ',':
            break;
        case '\'':
        case '"':
            while (At(format, src) != '\0' && At(format, src) != ch) {
                out += format[src++];
            }
            if (At(format, src) != '\0') {
                ++src;
            }
            break;
        case '\\':
            if (At(format, src) != '\0') {
                out += format[src++];
            }
            break;
        case 'E':
        case 'e': {
            // Also reached after an exponent has been written, since that clears the flag. Sign
            // and zeros are then copied as text so that the zeros aren't taken for placeholders:
            // 500 under "0e0e0" gives 5e2e0.
            if (!scientific) {
                out += ch;
                if (At(format, src) == '+' || At(format, src) == '-') {
                    out += format[src++];
                }
                while (At(format, src) == '0') {
                    out += format[src++];
                }
                break;
            }
            bool plusSign = false;
            int minDigits = 0;
            if (At(format, src) == '0') {
                ++minDigits;
            } else if (At(format, src) == '+' && At(format, src + 1) == '0') {
                plusSign = true;
            } else if (!(At(format, src) == '-' && At(format, src + 1) == '0')) {
                out += ch;
                break;
            }
            while (At(format, ++src) == '0') {
                ++minDigits;
            }
            // The exponent makes up for the whole-part placeholders: 1234, with scale 4, gives
            // 1.23E+03 under "0.00E+00" and 12E2 under "00E0".
            AppendExponent(out, digits.empty() ? 0 : number.scale - decimalPos, ch, std::min(minDigits, 10),
                           plusSign);
            scientific = false;
            break;
        }
        default:
            out += ch;
            break;
        }
    }
    // Scale 0 covers values such as -0.5 and also a negative floating-point zero, for which "#"
    // writes nothing. Adding the sign last avoids a lone minus in that case.
    if (number.negative && section == 0 && number.scale == 0 && !out.empty()) {
        out.insert(out.begin(), '-');
    }
    return out;
}

// ---- standard numeric formats ----

struct Standard {
    char letter;
    int precision; // -1 when not given
};

// A letter followed by nothing but digits is a standard format; anything else is custom.
tl::expected<std::optional<Standard>, std::string> ParseStandard(std::string_view format) {
    if (format.empty()) {
        return Standard{'G', -1};
    }
    if (!IsLetter(format[0]) || !std::all_of(format.begin() + 1, format.end(), IsDigit)) {
        // An empty optional means a custom pattern, which is not an error: "D5" is standard, "D5x"
        // and "0.0" are custom.
        return std::nullopt;
    }
    // The limit is on the number of digits, so "F007" is refused as well.
    if (format.size() - 1 > 2) {
        return tl::unexpected("the precision of '" + std::string(format) + "' is above " +
                              std::to_string(MaxPrecision));
    }
    int precision = -1;
    if (format.size() > 1) {
        precision = 0;
        for (const char c : format.substr(1)) {
            precision = precision * 10 + (c - '0');
        }
    }
    return Standard{format[0], precision};
}

tl::unexpected<std::string> Unsupported(char letter) {
    return tl::unexpected("the format specifier '" + std::string(1, letter) +
                          "' is unknown or not supported");
}

Result FormatInteger(std::uint64_t magnitude, bool negative, std::string_view format) {
    auto standard = ParseStandard(format);
    if (!standard) {
        return tl::unexpected(standard.error());
    }
    Number number = FromInteger(magnitude, negative);
    if (!*standard) {
        return Custom(std::move(number), format);
    }
    const auto [letter, precision] = **standard;
    switch (letter) {
    case 'D':
    case 'd':
    case 'G':
    case 'g': {
        // With a precision, G rounds and may turn scientific: 12345 under G2 gives 1.2E+04.
        // Without one, or with 0, it writes the whole number like D.
        if ((letter == 'G' || letter == 'g') && precision > 0) {
            Round(number, precision);
            return General(number, precision, letter == 'G' ? 'E' : 'e');
        }
        const std::string digits = std::to_string(magnitude);
        std::string out = negative && magnitude != 0 ? "-" : "";
        // Only D can have a positive precision at this point, so only D is padded. The zeros
        // follow the sign and don't count it: -42 under D5 is -00042.
        out.append(static_cast<std::size_t>(std::max(0, precision - static_cast<int>(digits.size()))), '0');
        return out + digits;
    }
    case 'F':
    case 'f':
    case 'N':
    case 'n':
        return Fixed(number, precision < 0 ? 2 : precision, letter == 'N' || letter == 'n');
    default:
        return Unsupported(letter);
    }
}

template <class T>
Result FormatFloating(T value, std::string_view format) {
    constexpr bool IsFloat = std::is_same_v<T, float>;
    // NaN and the infinities have no digits or exponent to read, so they are answered before the
    // format is even parsed.
    if (std::isnan(value)) {
        return std::string("NaN");
    }
    if (std::isinf(value)) {
        return std::string(value < 0 ? "-Infinity" : "Infinity");
    }
    auto standard = ParseStandard(format);
    if (!standard) {
        return tl::unexpected(standard.error());
    }
    if (!*standard) {
        // Custom rounds again to what its pattern shows, so the value is rounded twice. The double
        // 2.675 is really a little below that; cut to 15 digits it is 2.675 again, and "0.00"
        // gives 2.68.
        Number number = ExactDigits(static_cast<double>(value));
        Round(number, IsFloat ? FloatCustomDigits : DoubleCustomDigits);
        return Custom(std::move(number), format);
    }
    const auto [letter, precision] = **standard;
    switch (letter) {
    case 'G':
    case 'g': {
        const char exponentLetter = letter == 'G' ? 'E' : 'e';
        if (precision <= 0) {
            const Number number = ShortestDigits(value);
            // The lower bound keeps round numbers plain: 1000000.0F has the single digit "1" but a
            // scale of 7, which 7 still allows. 10000000.0F has scale 8 and becomes 1E+07.
            const int maxDigits = std::max(static_cast<int>(number.digits.size()),
                                           IsFloat ? FloatGeneralDigits : DoubleGeneralDigits);
            return General(number, maxDigits, exponentLetter);
        }
        Number number = ExactDigits(static_cast<double>(value));
        Round(number, precision);
        return General(number, precision, exponentLetter);
    }
    case 'F':
    case 'f':
    case 'N':
    case 'n': {
        const int decimals = precision < 0 ? 2 : precision;
        Number number = ExactDigits(static_cast<double>(value));
        // Rounds once, on the exact digits, so 2.675 under F2 gives 2.67, unlike the custom
        // pattern "0.00". The position counts from the first digit, hence the scale added to the
        // decimals.
        Round(number, number.scale + decimals);
        return Fixed(number, decimals, letter == 'N' || letter == 'n');
    }
    case 'D':
    case 'd':
        return tl::unexpected(
            std::string("the format specifier 'D' needs a whole number, not a floating-point one"));
    default:
        return Unsupported(letter);
    }
}

// Width as the alignment counts it: UTF-16 code units, so a Cyrillic letter is one and an emoji two.
std::size_t DisplayLength(std::string_view text) {
    std::size_t length = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // UTF-8 continuation bytes add nothing. A lead byte of 0xF0 or more starts a four-byte
        // character, which needs a surrogate pair in UTF-16 and so counts as two.
        if ((byte & 0xC0u) != 0x80u) {
            length += byte >= 0xF0u ? 2 : 1;
        }
    }
    return length;
}

} // namespace

// The format string matters to numbers alone: strings come back unchanged and bools as "True" or
// "False", whatever it says.
Result CompositeFormat::FormatValue(const FormatArg& value, std::string_view formatString) {
    return std::visit(
        [formatString](const auto& v) -> Result {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<T, bool>) {
                return std::string(v ? "True" : "False");
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                // Negating the smallest int64 would overflow, so the subtraction is done unsigned,
                // where it wraps to the right magnitude, 9223372036854775808.
                const std::uint64_t magnitude =
                    v < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
                return FormatInteger(magnitude, v < 0, formatString);
            } else if constexpr (std::is_same_v<T, std::uint64_t>) {
                return FormatInteger(v, false, formatString);
            } else {
                return FormatFloating(v, formatString);
            }
        },
        value.Get());
}

// Each turn of the outer loop copies literal text up to an opening brace, then handles one item. A
// failure drops the text built so far and returns just the error, with a byte position in the
// format.
Result CompositeFormat::Format(std::string_view format, std::span<const FormatArg> args) {
    const auto fail = [format](std::size_t position, std::string_view reason) -> Result {
        constexpr std::size_t MaxShown = 60;
        std::string shown(format.substr(0, MaxShown));
        if (format.size() > MaxShown) {
            shown += "...";
        }
        return tl::unexpected("invalid composite format \"" + shown + "\": " + std::string(reason) +
                              " at position " + std::to_string(position));
    };

    std::string out;
    const std::size_t length = format.size();
    std::size_t pos = 0;
    while (true) {
        while (pos < length) {
            const char ch = format[pos];
            if (ch == '}') {
                if (pos + 1 < length && format[pos + 1] == '}') {
                    out += '}';
                    pos += 2;
                    continue;
                }
                return fail(pos, "'}' without '{' (write \"}}\" for a brace)");
            }
            if (ch == '{') {
                // A doubled brace is copied as one and the scan goes on; a single one leaves the
                // inner loop with pos still on it, which is how the code below knows an item
                // starts.
                if (pos + 1 < length && format[pos + 1] == '{') {
                    out += '{';
                    pos += 2;
                    continue;
                }
                break;
            }
            out += ch;
            ++pos;
        }
        if (pos == length) {
            return out;
        }

        const std::size_t itemStart = pos++;
        const auto unclosed = [&] { return fail(itemStart, "the format item is not closed with '}'"); };
        const auto skipSpaces = [&] {
            while (pos < length && format[pos] == ' ') {
                ++pos;
            }
        };
        if (pos == length) {
            return unclosed();
        }
        if (!IsDigit(format[pos])) {
            return fail(pos, "expected an argument index after '{' (write \"{{\" for a brace)");
        }
        std::size_t index = 0;
        while (pos < length && IsDigit(format[pos]) && index < MaxIndexOrWidth) {
            index = index * 10 + static_cast<std::size_t>(format[pos++] - '0');
        }
        skipSpaces();

        std::size_t width = 0;
        bool leftAligned = false;
        if (pos < length && format[pos] == ',') {
            ++pos;
            skipSpaces();
            if (pos < length && format[pos] == '-') {
                leftAligned = true;
                ++pos;
            }
            if (pos == length || !IsDigit(format[pos])) {
                return pos == length ? unclosed() : fail(pos, "expected the alignment after ','");
            }
            while (pos < length && IsDigit(format[pos]) && width < MaxIndexOrWidth) {
                width = width * 10 + static_cast<std::size_t>(format[pos++] - '0');
            }
            // The width sets how much padding is allocated, so it needs a check of its own. An
            // index needs none here, as it is compared with the argument count later.
            if (width >= MaxIndexOrWidth) {
                return fail(pos, "the alignment is too large");
            }
            skipSpaces();
        }

        std::string_view itemFormat;
        if (pos < length && format[pos] == ':') {
            const std::size_t start = ++pos;
            // The first closing brace ends the item, even inside quotes, so a custom pattern can't
            // contain a brace. Spaces after the colon belong to the pattern.
            while (pos < length && format[pos] != '}') {
                if (format[pos] == '{') {
                    return fail(pos, "'{' inside a format string");
                }
                ++pos;
            }
            itemFormat = format.substr(start, pos - start);
        }
        if (pos == length) {
            return unclosed();
        }
        if (format[pos] != '}') {
            return fail(pos, "expected ',', ':' or '}' in the format item");
        }
        ++pos;

        // Checked after the item has been parsed to its end, so a syntax error in the item is
        // reported before a bad index.
        if (index >= args.size()) {
            return fail(itemStart, "argument index " + std::to_string(index) + " is beyond the " +
                                       std::to_string(args.size()) + " argument(s)");
        }
        auto text = FormatValue(args[index], itemFormat);
        if (!text) {
            return fail(itemStart, text.error());
        }
        const std::size_t shown = DisplayLength(*text);
        // The comparison guards the unsigned subtraction, which would wrap for text wider than the
        // field. Such text is written whole: "{0,5}" turns "abc" into two spaces and "abc", and
        // leaves "abcdefg" as it is.
        const std::size_t padding = width > shown ? width - shown : 0;
        if (!leftAligned) {
            out.append(padding, ' ');
        }
        out += *text;
        if (leftAligned) {
            out.append(padding, ' ');
        }
    }
}

} // namespace Engine
