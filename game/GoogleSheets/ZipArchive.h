#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tl/expected.hpp>

struct zip;

namespace GoogleSheets {

// A zip archive held in memory, read part by part (a workbook file is a zip of XML parts). The bytes
// must outlive the archive.
class ZipArchive {
public:
    // No workbook part comes near this; a part that unpacks to more is refused (a zip bomb).
    static constexpr std::size_t MaxPartBytes = std::size_t{64} << 20;

    [[nodiscard]] static tl::expected<ZipArchive, std::string> Open(std::span<const std::byte> bytes);

    [[nodiscard]] bool Has(std::string_view part) const;

    // The unpacked bytes of a part; fails on a missing, damaged, encrypted or oversized part.
    [[nodiscard]] tl::expected<std::string, std::string> Read(std::string_view part) const;

private:
    struct Closer {
        void operator()(zip* archive) const;
    };
    explicit ZipArchive(zip* archive) : _archive(archive) {}

    std::unique_ptr<zip, Closer> _archive;
};

} // namespace GoogleSheets
