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

    // Declares the files of one extension in a subfolder ("Localization", ".csv") as wholly the import's:
    // after a commit it holds only those this import added, so a table dropped from the workbook leaves
    // no stale file behind. Other files there are left alone.
    [[nodiscard]] tl::expected<void, std::string> Own(std::string_view relativeFolder,
                                                      std::string_view extension);

    // The paths of the files added so far, in the order they were added.
    [[nodiscard]] std::vector<std::string> Paths() const;

    // Writes every file into a staging folder inside `folder`, then moves each over its old copy.
    [[nodiscard]] tl::expected<void, std::string> Commit(const std::filesystem::path& folder) const;

    // Removes what an interrupted earlier run left behind in `folder`.
    static void ClearData(const std::filesystem::path& folder);

    // Removes the owned files of `folder` that this import does not write.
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

    struct Owned {
        std::string folder;
        std::string extension;
    };

    std::vector<File> _files;
    std::vector<Owned> _owned;
};

} // namespace GoogleSheets
