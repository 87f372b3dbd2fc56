/*
 * Collects an import's files in memory and writes them into an output folder through one
 * FolderTransaction. Add and Own check their paths with the same rule before storing them, so
 * Commit works from entries that have already passed it. Commit creates the folder, stages the
 * added files, marks the stale files of owned folders for removal and then lets the transaction
 * put the changes in place. ClearData hands a folder to the transaction's recovery and uses none
 * of the collected state.
 */
#include "game/GoogleSheets/ImportOutput.h"

#include <algorithm>
#include <span>
#include <system_error>

namespace GoogleSheets {

namespace fs = std::filesystem;

// The cast matters where char is signed: the bytes of a UTF-8 name from 0x80 up would otherwise be
// negative and count as control characters.
bool ImportOutput::IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20;
    });
}

// Checks the path one component at a time: "Localization/English.csv" passes as "Localization" and
// then "English.csv". A leading, trailing or doubled slash yields an empty component and is
// refused, as is "..". The staging test is on the bare prefix, so a longer name that begins with
// it is refused too.
bool ImportOutput::StaysInside(std::string_view relativePath) {
    if (relativePath.empty() || relativePath.starts_with(StagingFolder)) {
        return false;
    }
    std::string_view rest = relativePath;
    for (;;) {
        const auto slash = rest.find('/');
        if (!IsPlainFileName(rest.substr(0, slash))) {
            return false;
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        rest.remove_prefix(slash + 1);
    }
}

tl::expected<void, std::string> ImportOutput::Add(std::string_view relativePath,
                                                  std::vector<std::byte> bytes) {
    if (!StaysInside(relativePath)) {
        std::string message = "an output file must stay inside the output folder: '";
        message += relativePath;
        message += '\'';
        return tl::unexpected(message);
    }
    _files.push_back(File{std::string(relativePath), std::move(bytes)});
    return {};
}

tl::expected<void, std::string> ImportOutput::Own(std::string_view relativeFolder,
                                                  std::string_view extension) {
    if (!StaysInside(relativeFolder)) {
        std::string message = "an output folder must stay inside the output folder: '";
        message += relativeFolder;
        message += '\'';
        return tl::unexpected(message);
    }
    // The extension is later compared with what std::filesystem returns, so it must include its
    // dot.
    _owned.push_back(Owned{std::string(relativeFolder), std::string(extension)});
    return {};
}

std::vector<std::string> ImportOutput::Paths() const {
    std::vector<std::string> paths;
    for (const File& file : _files) {
        paths.push_back(file.path);
    }
    return paths;
}

std::vector<std::string> ImportOutput::OldFiles(const fs::path& folder) const {
    std::vector<std::string> old;
    std::error_code error;
    for (const Owned& owned : _owned) {
        // With the error code, a folder that does not exist yet gives an empty iteration instead
        // of an exception. Subfolders are not entered.
        for (const auto& entry : fs::directory_iterator(folder / owned.folder, error)) {
            // Built with '/' whatever the platform, because it is compared with the paths as Add
            // stored them.
            std::string name = owned.folder;
            name += '/';
            name += entry.path().filename().string();
            const bool written = std::any_of(_files.begin(), _files.end(),
                                             [&name](const File& file) { return file.path == name; });
            if (entry.is_regular_file(error) && entry.path().extension() == owned.extension && !written) {
                old.push_back(std::move(name));
            }
        }
    }
    return old;
}

void ImportOutput::ClearData(const fs::path& folder) {
    FolderTransaction::Recover(folder);
}

tl::expected<void, std::string> ImportOutput::Commit(const fs::path& folder) const {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        return tl::unexpected("cannot create " + folder.string() + ": " + error.message());
    }
    FolderTransaction transaction(folder, _rename);
    for (const File& file : _files) {
        if (auto staged = transaction.Stage(file.path, file.bytes); !staged) {
            // Staging comes before any removal is requested, so a failure here leaves the files
            // already in the folder as they were.
            transaction.Abandon();
            return staged;
        }
    }
    for (const std::string& old : OldFiles(folder)) {
        transaction.Remove(old);
    }
    return transaction.Commit();
}

} // namespace GoogleSheets
