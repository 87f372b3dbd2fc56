#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <tl/expected.hpp>
#include <type_traits>
#include <utility>
#include <variant>

namespace Engine {

// One argument of a composite format: a whole number, a floating-point number (float and double are
// kept apart because each prints its own shortest round-trip form), a truth value or a text. Texts are
// copied, so an argument list may outlive the strings it was built from.
class FormatArg {
public:
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
        FormatArg(T value) { // implicit on purpose, like every constructor here: Format("{0}", 5)
        if constexpr (std::is_signed_v<T>) {
            _value = static_cast<std::int64_t>(value);
        } else {
            _value = static_cast<std::uint64_t>(value);
        }
    }
    FormatArg(bool value) : _value(value) {}
    FormatArg(char value) : _value(std::string(1, value)) {}
    FormatArg(float value) : _value(value) {}
    FormatArg(double value) : _value(value) {}
    FormatArg(std::string_view value) : _value(std::string(value)) {}
    FormatArg(const std::string& value) : _value(value) {}
    FormatArg(std::string&& value) : _value(std::move(value)) {}
    // A null pointer counts as an empty text.
    FormatArg(const char* value) : _value(std::string(value != nullptr ? value : "")) {}

    using Value = std::variant<std::int64_t, std::uint64_t, float, double, bool, std::string>;
    [[nodiscard]] const Value& Get() const { return _value; }

private:
    Value _value;
};

// Composite formatting as the game's texts use it: "{0}/{1}", "{1:00}:{2:00}", "{0,-8:N0}".
// A format item is {index[,alignment][:formatString]}; "{{" and "}}" stand for braces. Numbers are
// written as the invariant culture writes them:
//   standard  D[n] (integers), F[n], N[n] (groups of three), G[n] (the default; shortest round-trip
//             form for floating point), lower or upper case;
//   custom    0 and # placeholders, '.', ',' (group separator, or divide by 1000 before the point),
//             %, E0/E+0 exponents, 'quoted' and "quoted" text, \ escapes, sections positive;negative;zero.
// Rounding is half away from zero, on the exact binary value for standard formats and on 15 (double)
// or 7 (float) significant digits for custom ones. A negative value that rounds to zero keeps its
// sign ("-0.00"). Texts and truth values ignore the format string. A malformed composite format,
// an unknown or unsupported standard specifier, D with a floating-point value or an index beyond the
// arguments is an error, with a message that says which and where.
class CompositeFormat {
public:
    using Result = tl::expected<std::string, std::string>;

    template <class... Args>
    requires(std::constructible_from<FormatArg, const Args&>&&...) [[nodiscard]] static Result
        Format(std::string_view format, const Args&... args) {
        const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
        return Format(format, std::span<const FormatArg>(list));
    }

    [[nodiscard]] static Result Format(std::string_view format, std::span<const FormatArg> args);

    // One value with one format string, as "{0:formatString}" would write it.
    [[nodiscard]] static Result FormatValue(const FormatArg& value, std::string_view formatString);
};

} // namespace Engine
