#include "engine/core/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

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

// The name is unique within the process (pid and counter); O_EXCL settles races with anything else.
int CreateTemporary(const std::filesystem::path& target, FileAccess access, std::filesystem::path& created,
                    int& error) {
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path folder = target.parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = ".";
        name += target.filename().string();
        name += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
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
    return {};
}

tl::expected<void, std::string> WriteFileAtomically(const std::filesystem::path& path, std::string_view text,
                                                    FileAccess access) {
    return WriteFileAtomically(path, std::as_bytes(std::span(text.data(), text.size())), access);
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
