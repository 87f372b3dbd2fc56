// nrbf-dump FILE: prints an MS-NRBF stream as JSON on standard output. Nothing needs to be
// registered: classes, members, values and lists are shown as the stream records them. A file
// that cannot be read, is not a valid stream, or whose JSON cannot be written ends the program
// with status 1 and one line on standard error.

#include "engine/serialization/NrbfDecoder.h"
#include "engine/serialization/NrbfJson.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <tl/expected.hpp>
#include <unistd.h>
#include <vector>

namespace {

using Engine::Serialization::NrbfDecoder;

std::string ErrnoText(int error) {
    return std::strerror(error);
}

class InputFile {
public:
    explicit InputFile(const std::string& path) : _fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    [[nodiscard]] int Get() const { return _fd; }

private:
    int _fd;
};

// Appends up to `count` bytes; fewer only at the end of the file.
tl::expected<void, std::string> ReadUpTo(int fd, std::size_t count, std::vector<std::byte>& bytes) {
    std::byte chunk[65536];
    while (count > 0) {
        const ssize_t got = ::read(fd, chunk, std::min(count, sizeof chunk));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return tl::unexpected("cannot read the file: " + ErrnoText(errno));
        }
        if (got == 0) {
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
        count -= static_cast<std::size_t>(got);
    }
    return {};
}

// The stream, read no further than a reader accepts: the header alone first, so that a file that is
// not a stream at all is turned away without reading it, then at most one byte past the length limit,
// which the decoder rejects with its own message.
tl::expected<std::vector<std::byte>, std::string> ReadStream(const std::string& path) {
    const InputFile file(path);
    if (file.Get() < 0) {
        return tl::unexpected("cannot open the file: " + ErrnoText(errno));
    }
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) {
        return tl::unexpected("cannot read the file: " + ErrnoText(errno));
    }
    if (S_ISDIR(status.st_mode)) {
        return tl::unexpected(std::string("is a folder, not a file"));
    }
    std::vector<std::byte> bytes;
    if (auto read = ReadUpTo(file.Get(), NrbfDecoder::HeaderBytes, bytes); !read) {
        return tl::unexpected(read.error());
    }
    if (const auto header = NrbfDecoder::CheckHeader(bytes)) {
        return tl::unexpected(header->ToString());
    }
    const std::size_t limit = Engine::Serialization::ReaderLimits{}.maxStreamBytes;
    if (auto read = ReadUpTo(file.Get(), limit + 1 - bytes.size(), bytes); !read) {
        return tl::unexpected(read.error());
    }
    return bytes;
}

// The whole text on standard output, or why it could not go there (a full disk, a closed pipe).
tl::expected<void, std::string> WriteOut(const std::string& text) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        return tl::unexpected("cannot write the output: " +
                              (errno != 0 ? ErrnoText(errno) : std::string("write error")));
    }
    return {};
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) == "--help") {
        std::fputs("usage: nrbf-dump FILE\n", stderr);
        return argc == 2 ? 0 : 2;
    }
    const std::string path = argv[1];
    const auto bytes = ReadStream(path);
    if (!bytes) {
        std::fprintf(stderr, "nrbf-dump: %s: %s\n", path.c_str(), bytes.error().c_str());
        return 1;
    }
    const auto root = NrbfDecoder::Decode(*bytes);
    if (!root) {
        std::fprintf(stderr, "nrbf-dump: %s: %s\n", path.c_str(), root.error().ToString().c_str());
        return 1;
    }
    // Strings are shown as recorded; bytes that are not UTF-8 become U+FFFD instead of failing.
    const std::string json = Engine::Serialization::NrbfJson::ToJson(*root).dump(
                                 2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) +
                             "\n";
    if (auto written = WriteOut(json); !written) {
        std::fprintf(stderr, "nrbf-dump: %s\n", written.error().c_str());
        return 1;
    }
    return 0;
}
