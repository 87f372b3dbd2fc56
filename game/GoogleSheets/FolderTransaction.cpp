/*
 * Swaps a set of files into a folder by way of a staging folder inside it, where `new` holds the
 * incoming files, `old` the displaced ones, and two small marker files tell how far a commit got.
 * Stage writes only below the staging folder and Remove only notes a path; Commit turns both into
 * one entry list, stores it as the journal and then makes the moves. A failed move and a later
 * Recover undo through the same RollBack, fed from memory or from the journal. The constructor
 * recovers first, so an earlier run's leftovers are dealt with before anything is staged.
 */
#include "game/GoogleSheets/FolderTransaction.h"

#include "engine/core/AtomicFile.h"

#include <algorithm>
#include <sstream>

namespace GoogleSheets {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view NewFolder = "new";
constexpr std::string_view OldFolder = "old";
constexpr std::string_view JournalFile = "journal";
constexpr std::string_view DoneFile = "done";

std::error_code SystemRename(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    return error;
}

// Reads back what WriteJournal wrote: a kind letter, a space, then the path up to the line's end.
// "N a/my file.csv" gives 'N' and "a/my file.csv", so spaces in a path survive. An unreadable file
// gives an empty list, with which RollBack moves nothing.
std::vector<std::pair<char, std::string>> ReadJournal(const fs::path& file) {
    std::vector<std::pair<char, std::string>> entries;
    const auto text = Engine::ReadTextFile(file);
    if (!text) {
        return entries;
    }
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        if (line.size() > 2 && line[1] == ' ') {
            entries.emplace_back(line[0], line.substr(2));
        }
    }
    return entries;
}

} // namespace

// `_staging` is built from `_folder`, not from the parameter, which has been moved from by then;
// the fields must stay declared in this order.
FolderTransaction::FolderTransaction(fs::path folder, Rename rename)
    : _folder(std::move(folder)), _staging(_folder / StagingFolder),
      _rename(rename ? std::move(rename) : Rename(SystemRename)) {
    Recover(_folder, _rename);
}

tl::expected<void, std::string> FolderTransaction::Stage(std::string_view relativePath,
                                                         std::span<const std::byte> bytes) {
    const fs::path staged = _staging / NewFolder / relativePath;
    std::error_code error;
    fs::create_directories(staged.parent_path(), error);
    if (error) {
        return tl::unexpected("cannot create " + staged.parent_path().string() + ": " + error.message());
    }
    if (auto written = Engine::WriteFileAtomically(staged, bytes); !written) {
        return written;
    }
    // Recorded only after the write succeeded, so Commit does not journal a file that failed to
    // stage.
    _staged.emplace_back(relativePath);
    return {};
}

void FolderTransaction::Remove(std::string_view relativePath) {
    _removed.emplace_back(relativePath);
}

tl::expected<void, std::string> FolderTransaction::Move(const fs::path& from, const fs::path& to) const {
    std::error_code error;
    // Displaced files keep their relative path under `old`, whose subfolders do not exist until
    // the first file arrives there.
    fs::create_directories(to.parent_path(), error);
    if (!error) {
        error = _rename(from, to);
    }
    if (error) {
        return tl::unexpected("cannot move " + from.string() + " to " + to.string() + ": " + error.message());
    }
    return {};
}

tl::expected<void, std::string> FolderTransaction::WriteJournal(const std::vector<Entry>& entries) const {
    std::string text;
    for (const Entry& entry : entries) {
        text += entry.kind;
        text += ' ';
        text += entry.path;
        text += '\n';
    }
    return Engine::WriteFileAtomically(_staging / JournalFile, text);
}

tl::expected<void, std::string> FolderTransaction::Commit() {
    std::vector<Entry> entries;
    // Folders the new files need that are not there yet go away again on a rollback.
    std::vector<fs::path> made;
    for (const std::string& path : _staged) {
        // Walks up from the file's folder: "a/b/c.csv" tries "a/b", then "a", and stops at the
        // empty path. The path must be relative, since the parent of a root is the root itself.
        for (fs::path dir = fs::path(path).parent_path(); !dir.empty(); dir = dir.parent_path()) {
            if (!fs::exists(_folder / dir) && std::find(made.begin(), made.end(), dir) == made.end()) {
                made.push_back(dir);
            }
        }
        entries.push_back({'N', path});
    }
    for (const std::string& path : _removed) {
        entries.push_back({'S', path});
    }
    // A folder's path is longer than its parent's: the longest go first.
    std::sort(made.begin(), made.end(),
              [](const fs::path& a, const fs::path& b) { return a.native().size() > b.native().size(); });
    for (const fs::path& dir : made) {
        entries.push_back({'D', dir.generic_string()});
    }
    // The journal has to be written before the first move, or an interruption would leave nothing
    // to undo from. If writing fails, nothing has moved yet and dropping the staging folder is
    // enough.
    if (auto journal = WriteJournal(entries); !journal) {
        Abandon();
        return journal;
    }
    for (const Entry& entry : entries) {
        if (entry.kind == 'D') {
            continue;
        }
        const fs::path target = _folder / entry.path;
        tl::expected<void, std::string> moved;
        // symlink_status looks at the link itself, so a link whose target is gone still counts as
        // present and is set aside. With nothing at the target, an 'S' entry has no work to do.
        if (fs::exists(fs::symlink_status(target))) {
            moved = Move(target, _staging / OldFolder / entry.path);
        }
        if (moved && entry.kind == 'N') {
            moved = Move(_staging / NewFolder / entry.path, target);
        }
        if (!moved) {
            // RollBack must come before Abandon, which deletes the old copies along with the
            // staging folder.
            RollBack(_folder, entries, _rename);
            Abandon();
            return tl::unexpected(moved.error() + "; the output folder was left as it was");
        }
    }
    // From here on the new files stand: an interruption is finished forwards, not undone.
    (void)Engine::WriteFileAtomically(_staging / DoneFile, std::string_view("done\n"));
    Abandon();
    return {};
}

void FolderTransaction::Abandon() {
    std::error_code ignored;
    fs::remove_all(_staging, ignored);
    _staged.clear();
    _removed.clear();
}

void FolderTransaction::RollBack(const fs::path& folder, const std::vector<Entry>& entries,
                                 const Rename& rename) {
    const fs::path staging = folder / StagingFolder;
    std::error_code ignored;
    // Takes the whole list wherever the commit stopped, because the files show what was done. An
    // entry not reached still has its file in `new` and none in `old`, so both tests skip it. One
    // set aside but not yet moved in only gets its old copy back.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (entry->kind == 'D') {
            continue;
        }
        const fs::path target = folder / entry->path;
        // A new file that is no longer staged has been moved in.
        if (entry->kind == 'N' && !fs::exists(staging / NewFolder / entry->path)) {
            fs::remove(target, ignored);
        }
        const fs::path old = staging / OldFolder / entry->path;
        if (fs::exists(fs::symlink_status(old))) {
            (void)rename(old, target);
        }
    }
    // The folders the commit made, deepest first, once the files in them are gone.
    for (const Entry& entry : entries) {
        if (entry.kind == 'D') {
            fs::remove(folder / entry.path, ignored); // only when empty
        }
    }
}

void FolderTransaction::Recover(const fs::path& folder, const Rename& rename) {
    const fs::path staging = folder / StagingFolder;
    // Without a journal no move had begun, and with the done file the new files stand; in both
    // cases only the staging folder has to go.
    if (fs::exists(staging / JournalFile) && !fs::exists(staging / DoneFile)) {
        std::vector<Entry> entries;
        for (auto& [kind, path] : ReadJournal(staging / JournalFile)) {
            entries.push_back({kind, std::move(path)});
        }
        RollBack(folder, entries, rename ? rename : Rename(SystemRename));
    }
    std::error_code ignored;
    fs::remove_all(staging, ignored);
}

} // namespace GoogleSheets
