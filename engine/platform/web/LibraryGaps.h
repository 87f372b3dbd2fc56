// What the browser build's C++ library lacks of the standard the sources use (std::bit_cast, and the
// floating-point std::to_chars and std::from_chars), filled in from the C library with the standard's
// results. Put before every source of that build; the desktop's library has them all.
#pragma once

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {

#ifndef __cpp_lib_bit_cast
// Defined only when the library's feature macro is absent, to avoid a second definition. The
// compiler builtin also works in constant expressions, where a memcpy would not.
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif

} // namespace std

namespace KorvaneLibraryGaps {

// The unnamed second parameter only selects the overload, so text is parsed at the precision of
// the type being printed. 0.1F widened to double is not the double 0.1, yet "1e-01" read by strtof
// gives 0.1F back, so one digit is enough for it.
inline double ReadBack(const char* text, double) {
    return std::strtod(text, nullptr);
}
inline float ReadBack(const char* text, float) {
    return std::strtof(text, nullptr);
}

// Copies the text without a terminating null, as to_chars promises none. If it does not fit,
// nothing is written: "0.001" into four bytes returns last with value_too_large.
inline std::to_chars_result Put(char* first, char* last, const char* text) {
    const std::size_t length = std::strlen(text);
    if (length > static_cast<std::size_t>(last - first)) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text, length);
    return {first + length, std::errc{}};
}

// The fewest significant digits, less one, that read back as `value` in printf's %e form.
template <class T>
int ShortestPrecision(T value) {
    char text[64];
    // Tries one digit first and adds one at a time, so the first match is the shortest. Precision
    // 16 means 17 significant digits, which identify any finite double. NaN never equals itself,
    // so the caller handles it beforehand.
    for (int precision = 0; precision < 17; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision, static_cast<double>(value));
        if (ReadBack(text, value) == value) {
            return precision;
        }
    }
    return 16;
}

// With an explicit precision there is no search for the shortest form; printf rounds to what was
// asked. For 2.5 and precision 2, scientific gives "2.50e+00", fixed "2.50" and general "2.5".
template <class T>
std::to_chars_result ToChars(char* first, char* last, T value, std::chars_format format, int precision) {
    // %f writes every digit before the point, up to 309 for a double, so the buffer has to be far
    // larger than for the other forms.
    char text[1100];
    const double wide = static_cast<double>(value);
    if (format == std::chars_format::scientific) {
        std::snprintf(text, sizeof text, "%.*e", precision, wide);
    } else if (format == std::chars_format::fixed) {
        std::snprintf(text, sizeof text, "%.*f", precision, wide);
    } else {
        std::snprintf(text, sizeof text, "%.*g", precision, wide);
    }
    return Put(first, last, text);
}

// The shortest form that reads back as `value`: scientific, fixed, or the shorter of them (fixed on a tie).
template <class T>
std::to_chars_result ToChars(char* first, char* last, T value, std::chars_format format) {
    const double wide = static_cast<double>(value);
    // Subtracting an infinity from itself gives NaN, which differs from 0.0, while a finite value
    // gives exactly zero. These values must leave here because the text below is searched for an
    // 'e', which "inf" and "nan" lack.
    if (wide != wide || wide - wide != 0.0) { // nan, inf
        return Put(first, last,
                   wide != wide ? (std::signbit(wide) ? "-nan" : "nan") : (wide < 0 ? "-inf" : "inf"));
    }
    const int precision = ShortestPrecision(value);
    char scientific[64];
    std::snprintf(scientific, sizeof scientific, "%.*e", precision, wide);
    const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
    char fixed[400];
    // Moving the point by the exponent keeps the same significant digits. 0.001 is "1e-03", so
    // precision 0 and exponent -3 give three decimals, "0.001"; 1500 is "1.5e+03", and 1 - 3 would
    // be negative, so no decimals are printed.
    std::snprintf(fixed, sizeof fixed, "%.*f", precision > exponent ? precision - exponent : 0, wide);
    if (format == std::chars_format::scientific) {
        return Put(first, last, scientific);
    }
    // For the general format 0.001 ties at five characters and stays fixed, while 100000 takes six
    // against "1e+05" and goes scientific.
    if (format == std::chars_format::fixed || std::strlen(fixed) <= std::strlen(scientific)) {
        return Put(first, last, fixed);
    }
    return Put(first, last, scientific);
}

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value, std::chars_format format) {
    // strtod takes more than from_chars does: leading blanks, a plus sign, hexadecimal without the format.
    const bool hex = format == std::chars_format::hex;
    // Checking the first character turns away " 1" and "+1", which strtod would accept. Failures
    // leave value untouched and return first.
    if (first == last ||
        (!(*first == '-' || *first == '.' || *first == 'i' || *first == 'I' || *first == 'n' ||
           *first == 'N' || (*first >= '0' && *first <= '9') ||
           (hex && ((*first >= 'a' && *first <= 'f') || (*first >= 'A' && *first <= 'F')))))) {
        return {first, std::errc::invalid_argument};
    }
    // The range need not end in a null, but strtod requires one, hence the copy. from_chars takes
    // hexadecimal digits without a prefix, so "0x" is added for strtod to recognise them.
    std::string text = hex ? "0x" : "";
    text.append(first, last);
    if (!hex && text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.resize(1); // "0x1" reads as 0 followed by "x1"
    }
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so a leftover ERANGE
    // would reject a good number.
    errno = 0;
    const double read = std::strtod(text.c_str(), &end);
    // The added prefix is not part of the caller's text. Hexadecimal "ff" is parsed as "0xff",
    // four characters, and counts as two; decimal "1.5abc" stops after three.
    const auto used = static_cast<std::size_t>(end - text.c_str()) - (hex ? 2 : 0);
    if (end == text.c_str() || (hex && end == text.c_str() + 2)) {
        return {first, std::errc::invalid_argument};
    }
    // The returned pointer still passes the whole number, so "1e999" is consumed in full, but
    // value keeps what it held before.
    if (errno == ERANGE) {
        return {first + used, std::errc::result_out_of_range};
    }
    value = static_cast<T>(read);
    return {first + used, std::errc{}};
}

} // namespace KorvaneLibraryGaps

namespace std {

// Plain overloads rather than templates, so each type gets an exact match. Without a format,
// to_chars uses general and picks the shorter notation; from_chars also defaults to general.
#define KORVANE_FLOAT_CHARS(T)                                                                               \
    inline to_chars_result to_chars(char* first, char* last, T value) {                                      \
        return KorvaneLibraryGaps::ToChars(first, last, value, chars_format::general);                       \
    }                                                                                                        \
    inline to_chars_result to_chars(char* first, char* last, T value, chars_format format) {                 \
        return KorvaneLibraryGaps::ToChars(first, last, value, format);                                      \
    }                                                                                                        \
    inline to_chars_result to_chars(char* first, char* last, T value, chars_format format, int precision) {  \
        return KorvaneLibraryGaps::ToChars(first, last, value, format, precision);                           \
    }                                                                                                        \
    inline from_chars_result from_chars(const char* first, const char* last, T& value,                       \
                                        chars_format format = chars_format::general) {                       \
        return KorvaneLibraryGaps::FromChars(first, last, value, format);                                    \
    }
KORVANE_FLOAT_CHARS(double)
KORVANE_FLOAT_CHARS(float)
#undef KORVANE_FLOAT_CHARS

} // namespace std
