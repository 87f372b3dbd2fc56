#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tl/expected.hpp>

namespace Services::DataManagementService {

// Which packaged template a copy in the data folder was made from: the template's content hash, kept in a
// small text file beside the copy ("ConfigTemplate.bytes.source"). A release that ships other tables has
// another hash, and so the copy is made again.
class TemplateSource {
public:
    explicit TemplateSource(const std::filesystem::path& copy);

    // "fnv1a64:" and 16 hex digits. A content check, not a signature: it tells releases apart.
    [[nodiscard]] static std::string HashOf(std::span<const std::byte> bytes);

    // The hash recorded beside the copy; nothing for a copy made before records were kept.
    [[nodiscard]] std::optional<std::string> Recorded() const;
    [[nodiscard]] tl::expected<void, std::string> Record(std::string_view hash) const;

    [[nodiscard]] const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

} // namespace Services::DataManagementService
