#include "game/GoogleSheets/ImportOutput.h"

#include "engine/core/AtomicFile.h"

#include <algorithm>
#include <span>
#include <system_error>

namespace GoogleSheets {

namespace fs = std::filesystem;

bool ImportOutput::IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20;
    });
}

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

void ImportOutput::ClearOldFiles(const fs::path& folder) const {
    std::error_code error;
    for (const Owned& owned : _owned) {
        std::vector<fs::path> stale;
        for (const auto& entry : fs::directory_iterator(folder / owned.folder, error)) {
            std::string name = owned.folder;
            name += '/';
            name += entry.path().filename().string();
            const bool written = std::any_of(_files.begin(), _files.end(),
                                             [&name](const File& file) { return file.path == name; });
            if (entry.is_regular_file(error) && entry.path().extension() == owned.extension && !written) {
                stale.push_back(entry.path());
            }
        }
        for (const auto& path : stale) {
            fs::remove(path, error);
        }
    }
}

void ImportOutput::ClearData(const fs::path& folder) {
    std::error_code ignored;
    fs::remove_all(folder / StagingFolder, ignored);
}

tl::expected<void, std::string> ImportOutput::Commit(const fs::path& folder) const {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        return tl::unexpected("cannot create " + folder.string() + ": " + error.message());
    }
    ClearData(folder);
    const fs::path staging = folder / StagingFolder;
    const auto fail = [&](std::string message) -> tl::expected<void, std::string> {
        ClearData(folder);
        return tl::unexpected(std::move(message));
    };
    for (const File& file : _files) {
        const fs::path staged = staging / file.path;
        fs::create_directories(staged.parent_path(), error);
        if (error) {
            return fail("cannot create " + staged.parent_path().string() + ": " + error.message());
        }
        if (auto written = Engine::WriteFileAtomically(staged, std::span<const std::byte>(file.bytes));
            !written) {
            return fail(written.error());
        }
    }
    // Every file is complete; a rename replaces each old copy at once.
    for (const File& file : _files) {
        const fs::path target = folder / file.path;
        fs::create_directories(target.parent_path(), error);
        if (!error) {
            fs::rename(staging / file.path, target, error);
        }
        if (error) {
            return fail("cannot move " + target.string() + " into place: " + error.message());
        }
    }
    ClearOldFiles(folder);
    ClearData(folder);
    return {};
}

} // namespace GoogleSheets
