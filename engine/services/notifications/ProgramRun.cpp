/*
 * Starts a program directly, without a shell, and turns the way it ends into a result or an error
 * text. The child gets /dev/null for input and output and a pipe for stderr; the parent drains
 * that pipe against a deadline, reaps the child and only then reads its status. End of file on the
 * pipe ends the draining, so the order of closing, draining and waiting matters.
 */
#include "engine/services/notifications/ProgramRun.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Engine::Notifications {

namespace {

// Closes its descriptor when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : _fd(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    [[nodiscard]] int Get() const { return _fd; }
    void Close() {
        if (_fd >= 0) {
            ::close(_fd);
            // With -1 here, an early Close() followed by the destructor does not close a number
            // the system has given to another file since.
            _fd = -1;
        }
    }

private:
    int _fd;
};

// Reads what the child writes to stderr until it closes it or the deadline passes; false on the deadline.
bool DrainUntil(int fd, std::chrono::steady_clock::time_point deadline, std::string& text) {
    char buffer[512];
    while (true) {
        // The time left is worked out afresh on each turn, so neither interrupted polls nor a
        // chatty child can push the deadline back.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd waiting{fd, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return ready == 0 ? false : true;
        }
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return true;
        }
        // Only the first line is kept; the rest is read so that the child never blocks on a full pipe.
        if (text.size() < 1024) {
            // The size is checked before up to 512 bytes are added, so the text can reach 1023 +
            // 512 = 1535 bytes.
            text.append(buffer, static_cast<std::size_t>(count));
        }
    }
}

} // namespace

tl::expected<ProgramResult, std::string> RunProgram(const std::vector<std::string>& arguments,
                                                    std::chrono::milliseconds timeout) {
    if (arguments.empty()) {
        return tl::make_unexpected(std::string("no program to run"));
    }
    int pipeEnds[2];
    // Close-on-exec keeps these two descriptors out of the started program; the copy that dup2
    // puts on stderr stays open there.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        return tl::make_unexpected(std::string("cannot make a pipe: ") + std::strerror(errno));
    }
    Descriptor readEnd(pipeEnds[0]);
    Descriptor writeEnd(pipeEnds[1]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, writeEnd.Get(), STDERR_FILENO);

    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    pid_t child = 0;
    // The error number is the return value, not errno, hence strerror(spawned) below.
    const int spawned = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end has to go before draining: while it is open, the pipe never reaches
    // end of file.
    writeEnd.Close();
    if (spawned != 0) {
        return tl::make_unexpected(arguments[0] + " cannot be started: " + std::strerror(spawned));
    }

    std::string errorText;
    const bool ended = DrainUntil(readEnd.Get(), std::chrono::steady_clock::now() + timeout, errorText);
    if (!ended) {
        ::kill(child, SIGKILL);
    }
    int status = 0;
    // Done after a kill as well, so that the child does not stay behind as a zombie.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!ended) {
        return tl::make_unexpected(arguments[0] + " did not finish within " +
                                   std::to_string(timeout.count()) + " ms");
    }
    ProgramResult result;
    // A signal becomes 128 plus its number, as in shells: SIGSEGV (11) gives 139.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.firstErrorLine = errorText.substr(0, errorText.find('\n'));
    // posix_spawnp reports a program missing from PATH through the child's exit code 127 on glibc.
    if (result.exitCode == 127 && result.firstErrorLine.empty()) {
        return tl::make_unexpected(arguments[0] + " cannot be started: not found");
    }
    return result;
}

} // namespace Engine::Notifications
