/*
 * Renames a damaged file to a stamped name beside it and words the outcome as one message.
 * AcceptKeptFile checks that the file exists, reads it and passes its text to the callback; a
 * failed read and a refused text both lead to SetDamagedFileAside. An empty result means either
 * that there was no file or that its text was accepted.
 */
#include "engine/core/DamagedFile.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/DateTime.h"

#include <cstdio>
#include <system_error>

namespace Engine {

namespace {

// "20260305-070409" for the name of a set-aside file.
std::string FileStamp(const DateTime& now) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(),
                  now.Hour(), now.Minute(), now.Second());
    return buffer;
}

} // namespace

tl::expected<std::filesystem::path, std::string> SetDamagedFileAside(const std::filesystem::path& path) {
    const std::string stem = path.string() + ".damaged-" + FileStamp(DateTime::Now());
    std::filesystem::path aside = stem;
    std::error_code error;
    // The link itself is examined, so a dangling link also counts as a taken name; on POSIX the
    // rename would replace it. A failed lookup ends the loop and leaves the rename to report the
    // trouble.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, error)); ++n) {
        aside = stem + "-" + std::to_string(n);
    }
    std::filesystem::rename(path, aside, error);
    if (error) {
        return tl::unexpected(error.message());
    }
    return aside;
}

std::optional<std::string>
AcceptKeptFile(const std::filesystem::path& path,
               const std::function<tl::expected<void, std::string>(std::string_view text)>& accept) {
    std::error_code error;
    if (std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::not_found) {
        return std::nullopt;
    }
    const auto text = ReadTextFile(path);
    // Starts out as the read error, so an unreadable file skips the callback and still reaches the
    // report below with its reason.
    tl::expected<void, std::string> accepted = tl::unexpected(text ? std::string() : text.error());
    if (text) {
        accepted = accept(*text);
    }
    if (accepted) {
        return std::nullopt;
    }
    const auto aside = SetDamagedFileAside(path);
    std::string report = "'";
    report += path.string();
    report += "' is damaged (";
    report += accepted.error();
    report +=
        aside ? "); moved to '" + aside->string() + "'" : "); it could not be set aside: " + aside.error();
    return report;
}

} // namespace Engine
