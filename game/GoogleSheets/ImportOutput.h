#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <tl/expected.hpp>
#include <vector>

namespace GoogleSheets {

// The files one import produces, kept in memory until every table has been read, then written into
// the output folder together: nothing is written when any step failed, and the previous outputs stay
// until the new ones are complete. The localization tables join the configuration here.
class ImportOutput {
public:
    // Adds a file by its path inside the output folder ("ConfigTemplate.bytes",
    // "Localization/English.csv"); a path that would leave the folder is refused.
    [[nodiscard]] tl::expected<void, std::string> Add(std::string_view relativePath,
                                                      std::vector<std::byte> bytes);

    // Declares a subfolder ("Localization") as wholly the import's: after a commit it holds only the files
    // this import added, so a table dropped from the workbook leaves no stale file behind.
    [[nodiscard]] tl::expected<void, std::string> Own(std::string_view relativeFolder);

    // Writes every file into a staging folder inside `folder`, then moves each over its old copy.
    [[nodiscard]] tl::expected<void, std::string> Commit(const std::filesystem::path& folder) const;

    // Removes what an interrupted earlier run left behind in `folder`.
    static void ClearData(const std::filesystem::path& folder);

    // Removes the files of the owned subfolders of `folder` that this import does not write.
    void ClearOldFiles(const std::filesystem::path& folder) const;

    // True for one path component that names a file in the folder itself: not empty, not "." or "..",
    // without separators or control characters.
    [[nodiscard]] static bool IsPlainFileName(std::string_view name);

    static constexpr std::string_view StagingFolder = ".korvane-import";

private:
    struct File {
        std::string path;
        std::vector<std::byte> bytes;
    };
    [[nodiscard]] static bool StaysInside(std::string_view relativePath);

    std::vector<File> _files;
    std::vector<std::string> _owned;
};

} // namespace GoogleSheets
