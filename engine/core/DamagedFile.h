#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tl/expected.hpp>
#include <utility>

namespace Engine {

// Moves a file that cannot be trusted out of the way without deleting it, so that a person can still look
// at it: "<name>.damaged-<yyyyMMdd-HHmmss>" beside it, stamped with the local clock, with "-2", "-3"...
// when that name is taken (two damaged files within one second). The new path, or why the move failed.
[[nodiscard]] tl::expected<std::filesystem::path, std::string>
SetDamagedFileAside(const std::filesystem::path& path);

// Reads a file the engine keeps for itself and hands its text to `accept`. A file that does not exist is
// no fault. One that cannot be read, or that `accept` refuses, is set aside; then the result says so for
// the caller's log line: "'<path>' is damaged (<reason>); moved to '<aside>'".
[[nodiscard]] std::optional<std::string>
AcceptKeptFile(const std::filesystem::path& path,
               const std::function<tl::expected<void, std::string>(std::string_view text)>& accept);

// What ReadKeptFile found: the parsed content, or nothing; `damaged` says why a file was set aside.
template <class T>
struct KeptFile {
    std::optional<T> value;
    std::optional<std::string> damaged;
};

// AcceptKeptFile with a parser that returns tl::expected<T, std::string>.
template <class Parse>
[[nodiscard]] auto ReadKeptFile(const std::filesystem::path& path, Parse parse)
    -> KeptFile<typename decltype(parse(std::string_view()))::value_type> {
    KeptFile<typename decltype(parse(std::string_view()))::value_type> kept;
    kept.damaged = AcceptKeptFile(path, [&](std::string_view text) -> tl::expected<void, std::string> {
        auto parsed = parse(text);
        if (!parsed) {
            return tl::unexpected(parsed.error());
        }
        kept.value = std::move(*parsed);
        return {};
    });
    return kept;
}

} // namespace Engine
