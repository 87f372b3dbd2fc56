#include "engine/core/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace Engine {

namespace {

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

std::string Failure(std::string_view what, const std::filesystem::path& path, int error) {
    return std::string(what) + " '" + path.string() + "': " + ErrnoText(error);
}

// Closes the descriptor on every path out of a function; Release() hands over a clean close.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    [[nodiscard]] int Get() const { return _fd; }
    // Closes now and reports the result, which for a written file can be the first sign of an I/O error.
    [[nodiscard]] int Close() {
        const int result = ::close(_fd);
        _fd = -1;
        return result;
    }

private:
    int _fd;
};

// Removes the temporary file unless the rename has consumed it.
class TemporaryFile {
public:
    explicit TemporaryFile(std::filesystem::path path) : _path(std::move(path)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (!_path.empty()) {
            ::unlink(_path.c_str());
        }
    }
    [[nodiscard]] const std::filesystem::path& Path() const { return _path; }
    void Consumed() { _path.clear(); }

private:
    std::filesystem::path _path;
};

bool WriteAll(int fd, std::span<const std::byte> bytes, int& error) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = errno;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// ".save.bin.tmp-": what the name of every temporary file of `target` starts with, before "PID-COUNTER".
std::string TemporaryPrefix(const std::filesystem::path& target) {
    std::string prefix = ".";
    prefix += target.filename().string();
    prefix += ".tmp-";
    return prefix;
}

bool IsNumber(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process id in a temporary file's name, when the name is one of ours for `target`.
std::optional<pid_t> TemporaryOwner(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) {
        return std::nullopt;
    }
    const std::string_view rest = name.substr(prefix.size());
    const auto dash = rest.find('-');
    if (dash == std::string_view::npos || dash > 9 || !IsNumber(rest.substr(0, dash)) ||
        !IsNumber(rest.substr(dash + 1))) {
        return std::nullopt;
    }
    return static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash))));
}

bool IsRunning(pid_t pid) {
    return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM);
}

// The name is unique within the process (pid and counter); O_EXCL settles races with anything else.
int CreateTemporary(const std::filesystem::path& target, FileAccess access, std::filesystem::path& created,
                    int& error) {
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path folder = target.parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = TemporaryPrefix(target);
        name += std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
        std::filesystem::path candidate = folder.empty() ? std::filesystem::path(name) : folder / name;
        const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0666;
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            created = std::move(candidate);
            return fd;
        }
        if (errno != EEXIST && errno != EINTR) {
            error = errno;
            return -1;
        }
    }
    error = EEXIST;
    return -1;
}

} // namespace

tl::expected<void, std::string> WriteFileAtomically(const std::filesystem::path& path,
                                                    std::span<const std::byte> bytes, FileAccess access) {
    if (path.filename().empty()) {
        return tl::unexpected("cannot write '" + path.string() + "': the path names no file");
    }
    std::filesystem::path temporaryPath;
    int error = 0;
    FileDescriptor file(CreateTemporary(path, access, temporaryPath, error));
    if (file.Get() < 0) {
        return tl::unexpected(Failure("cannot create a temporary file beside", path, error));
    }
    TemporaryFile temporary(temporaryPath);

    if (!WriteAll(file.Get(), bytes, error)) {
        return tl::unexpected(Failure("cannot write", temporary.Path(), error));
    }
    // The data must be on the disk before the rename is, or a crash could leave an empty target.
    if (::fsync(file.Get()) != 0) {
        return tl::unexpected(Failure("cannot flush", temporary.Path(), errno));
    }
    if (file.Close() != 0) {
        return tl::unexpected(Failure("cannot close", temporary.Path(), errno));
    }
    if (::rename(temporary.Path().c_str(), path.c_str()) != 0) {
        return tl::unexpected(Failure("cannot replace", path, errno));
    }
    temporary.Consumed();

    // Make the rename itself durable. The target is already complete either way, so a folder that
    // cannot be synced (some file systems refuse) is no reason to report a failure.
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
#ifdef __EMSCRIPTEN__
    // In the browser the data folder is a copy of what the page keeps in its storage: the finished file is
    // written out there now, so that a closed tab keeps it.
    EM_ASM({
        if (Module.korvaneSyncData)
            Module.korvaneSyncData();
    });
#endif
    return {};
}

tl::expected<void, std::string> WriteFileAtomically(const std::filesystem::path& path, std::string_view text,
                                                    FileAccess access) {
    return WriteFileAtomically(path, std::as_bytes(std::span(text.data(), text.size())), access);
}

void RemoveStaleTemporaries(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    const std::string prefix = TemporaryPrefix(path);
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const auto owner = TemporaryOwner(it->path().filename().string(), prefix);
        std::error_code ignored; // a file that cannot go now goes at a later start
        if (owner && !IsRunning(*owner) && it->is_regular_file(ignored)) {
            std::filesystem::remove(it->path(), ignored);
        }
    }
}

tl::expected<void, std::string> PrepareWritableFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return tl::unexpected(Failure("cannot create the folder", folder, error.value()));
    }
    if (!std::filesystem::is_directory(folder, error)) {
        return tl::unexpected(Failure("cannot use", folder, ENOTDIR));
    }
    // A byte, not only a name: a full disk still lets a file be created.
    const std::filesystem::path probe = folder / (".write-test-" + std::to_string(::getpid()));
    FileDescriptor file(::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (file.Get() < 0) {
        return tl::unexpected(Failure("cannot write in the folder", folder, errno));
    }
    const TemporaryFile removed(probe);
    const std::byte one{'k'};
    int failure = 0;
    if (!WriteAll(file.Get(), std::span(&one, 1), failure)) {
        return tl::unexpected(Failure("cannot write in the folder", folder, failure));
    }
    if (file.Close() != 0) {
        return tl::unexpected(Failure("cannot write in the folder", folder, errno));
    }
    return {};
}

tl::expected<std::vector<std::byte>, std::string> ReadFile(const std::filesystem::path& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        return tl::unexpected(Failure("cannot open", path, errno));
    }
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) {
        return tl::unexpected(Failure("cannot read", path, errno));
    }
    if (S_ISDIR(status.st_mode)) {
        return tl::unexpected(Failure("cannot read", path, EISDIR));
    }

    std::vector<std::byte> bytes;
    bytes.reserve(status.st_size > 0 ? static_cast<std::size_t>(status.st_size) : 0);
    std::byte chunk[65536];
    while (true) {
        const ssize_t count = ::read(file.Get(), chunk, sizeof chunk);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return tl::unexpected(Failure("cannot read", path, errno));
        }
        if (count == 0) {
            return bytes;
        }
        bytes.insert(bytes.end(), chunk, chunk + count);
    }
}

tl::expected<std::string, std::string> ReadTextFile(const std::filesystem::path& path) {
    return ReadFile(path).map([](const std::vector<std::byte>& bytes) {
        return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    });
}

} // namespace Engine
