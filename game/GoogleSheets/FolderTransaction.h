#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <tl/expected.hpp>
#include <vector>

namespace GoogleSheets {

// Replaces a set of files in a folder all together or not at all. The new files are written into a
// staging folder inside it first; a journal then lists every file the commit touches, and each old
// copy is moved aside before its new one is moved in. When a step fails, what was moved is moved back,
// so the folder is exactly as before; when the process dies midway, the next transaction on the folder
// (or Recover) finds the journal without its end mark and moves everything back the same way.
class FolderTransaction {
public:
    // Moves one file; a test can make a chosen move fail.
    using Rename =
        std::function<std::error_code(const std::filesystem::path& from, const std::filesystem::path& to)>;

    static constexpr std::string_view StagingFolder = ".korvane-import";

    // Puts back what an interrupted commit left in `folder`, then removes the staging folder.
    explicit FolderTransaction(std::filesystem::path folder, Rename rename = {});

    // Writes a file to go in at `relativePath`; its folders are made as needed.
    [[nodiscard]] tl::expected<void, std::string> Stage(std::string_view relativePath,
                                                        std::span<const std::byte> bytes);
    // Marks a file of the folder to go away with the commit.
    void Remove(std::string_view relativePath);

    // Moves the staged files in and the removed ones out. On failure the folder is as before the
    // transaction and the message says what failed.
    [[nodiscard]] tl::expected<void, std::string> Commit();

    // Drops the staged files, leaving the folder as it was.
    void Abandon();

    static void Recover(const std::filesystem::path& folder, const Rename& rename = {});

private:
    struct Entry {
        char kind; // 'N' a new file moves in, 'S' a file moves out, 'D' a folder the commit makes
        std::string path;
    };

    [[nodiscard]] tl::expected<void, std::string> Move(const std::filesystem::path& from,
                                                       const std::filesystem::path& to) const;
    [[nodiscard]] tl::expected<void, std::string> WriteJournal(const std::vector<Entry>& entries) const;
    static void RollBack(const std::filesystem::path& folder, const std::vector<Entry>& entries,
                         const Rename& rename);

    std::filesystem::path _folder;
    std::filesystem::path _staging;
    Rename _rename;
    std::vector<std::string> _staged;
    std::vector<std::string> _removed;
};

} // namespace GoogleSheets
