#pragma once

#include "game/GoogleSheets/FolderTransaction.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <tl/expected.hpp>
#include <vector>

namespace GoogleSheets {

// The files one import produces, kept in memory until every table has been read, then written into
// the output folder together: nothing is written when any step failed, and the folder changes all at
// once or not at all (see FolderTransaction). The localization tables join the configuration here.
class ImportOutput {
public:
    // `rename` moves the files into place; tests give one that fails on purpose.
    explicit ImportOutput(FolderTransaction::Rename rename = {}) : _rename(std::move(rename)) {}

    // Adds a file by its path inside the output folder ("ConfigTemplate.bytes",
    // "Localization/English.csv"); a path that would leave the folder is refused.
    [[nodiscard]] tl::expected<void, std::string> Add(std::string_view relativePath,
                                                      std::vector<std::byte> bytes);

    // Declares the files of one extension in a subfolder ("Localization", ".csv") as wholly the import's:
    // after a commit it holds only those this import added, so a table dropped from the workbook leaves
    // no stale file behind. Other files there are left alone.
    [[nodiscard]] tl::expected<void, std::string> Own(std::string_view relativeFolder,
                                                      std::string_view extension);

    // The paths of the files added so far, in the order they were added.
    [[nodiscard]] std::vector<std::string> Paths() const;

    // Writes every file into a staging folder inside `folder`, then moves them all into place, and the
    // owned files this import does not write out of it, in one transaction.
    [[nodiscard]] tl::expected<void, std::string> Commit(const std::filesystem::path& folder) const;

    // Puts back what an interrupted earlier run left behind in `folder`.
    static void ClearData(const std::filesystem::path& folder);

    // True for one path component that names a file in the folder itself: not empty, not "." or "..",
    // without separators or control characters.
    [[nodiscard]] static bool IsPlainFileName(std::string_view name);

    static constexpr std::string_view StagingFolder = FolderTransaction::StagingFolder;

private:
    struct File {
        std::string path;
        std::vector<std::byte> bytes;
    };
    struct Owned {
        std::string folder;
        std::string extension;
    };

    [[nodiscard]] static bool StaysInside(std::string_view relativePath);
    // The owned files of `folder` that this import does not write.
    [[nodiscard]] std::vector<std::string> OldFiles(const std::filesystem::path& folder) const;

    FolderTransaction::Rename _rename;
    std::vector<File> _files;
    std::vector<Owned> _owned;
};

} // namespace GoogleSheets
