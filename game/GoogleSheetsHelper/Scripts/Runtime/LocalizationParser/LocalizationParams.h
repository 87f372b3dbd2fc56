#pragma once

#include <span>
#include <string>
#include <string_view>
#include <tl/expected.hpp>

namespace GoogleSheetsHelper::Scripts::Runtime::LocalizationParser {

// One row of a language's table: the key and its translation.
struct LocalizationParams {
    static constexpr std::string_view ClassName = "LocalizationParams";

    std::string key;
    std::string translate;

    // The key from the first value and the translation from the second; fewer than two values fail.
    [[nodiscard]] static tl::expected<LocalizationParams, std::string>
    SetValues(std::span<const std::string> args);
};

} // namespace GoogleSheetsHelper::Scripts::Runtime::LocalizationParser
