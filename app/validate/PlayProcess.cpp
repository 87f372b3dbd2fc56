/*
 * Starts a play as a child process and turns the way it ends into a PlayOutcome. Start opens the
 * child's stdout and stderr onto files in the play's folder and hands back an object holding the
 * pid and a deadline. The owner then calls Poll again and again; it does not block while the child
 * runs, and once the child has ended Ended reads those files back. The pid is the state that the
 * methods share: above zero means a child is still to be reaped, -1 means there is nothing left to
 * wait for or kill.
 */
#include "app/validate/PlayProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <utility>

extern char** environ;

namespace Validate {

namespace {

constexpr const char* OutputFile = "stdout.txt";
constexpr const char* ErrorFile = "stderr.txt";

// posix_spawn's file actions, released however the start ends.
class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&_actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&_actions); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;

    // Just records the open, which the child carries out while it is being spawned; a folder that
    // does not exist therefore shows up as an error of posix_spawn. O_TRUNC empties a file left by
    // an earlier play, so its outcome cannot be read as this one's.
    bool Redirect(int descriptor, const std::filesystem::path& file) {
        return posix_spawn_file_actions_addopen(&_actions, descriptor, file.c_str(),
                                                O_WRONLY | O_CREAT | O_TRUNC, 0644) == 0;
    }
    [[nodiscard]] const posix_spawn_file_actions_t* Get() const { return &_actions; }

private:
    posix_spawn_file_actions_t _actions{};
};

} // namespace

tl::expected<PlayProcess, std::string> PlayProcess::Start(const std::filesystem::path& executable,
                                                          const std::vector<std::string>& arguments,
                                                          const std::filesystem::path& folder,
                                                          Clock::duration timeout) {
    FileActions actions;
    if (!actions.Redirect(STDIN_FILENO, "/dev/null") ||
        !actions.Redirect(STDOUT_FILENO, folder / OutputFile) ||
        !actions.Redirect(STDERR_FILENO, folder / ErrorFile)) {
        return tl::make_unexpected(std::string("cannot prepare the play's output files"));
    }
    // The argument pointers point into these strings, so the list has to be complete before the
    // first pointer is taken: growing it later could move the strings.
    std::vector<std::string> words{executable.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn returns the error number instead of setting errno, and takes the executable as a
    // path without searching PATH.
    if (const int error = posix_spawn(&pid, executable.c_str(), actions.Get(), nullptr, argv.data(), environ);
        error != 0) {
        return tl::make_unexpected("cannot start " + executable.string() + ": " + std::strerror(error));
    }
    return PlayProcess(pid, folder, Clock::now() + timeout, timeout);
}

PlayProcess::PlayProcess(pid_t pid, std::filesystem::path folder, Clock::time_point deadline,
                         Clock::duration timeout)
    : _pid(pid), _folder(std::move(folder)), _deadline(deadline), _timeout(timeout) {}

// The source's pid becomes -1, otherwise its destructor would kill the child that now belongs to
// the new object.
PlayProcess::PlayProcess(PlayProcess&& other) noexcept
    : _pid(std::exchange(other._pid, -1)), _folder(std::move(other._folder)), _deadline(other._deadline),
      _timeout(other._timeout) {}

PlayProcess::~PlayProcess() {
    if (_pid > 0) {
        // The kill alone would leave a zombie; waitpid collects it.
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
    }
}

// Gives the outcome once: later calls find the pid at -1 and return nothing, as if the play still
// ran, so the caller must keep the first result.
std::optional<PlayOutcome> PlayProcess::Poll() {
    if (_pid <= 0) {
        return std::nullopt;
    }
    int status = 0;
    // With WNOHANG, 0 means still running, the pid means ended, and a negative value is an error.
    // This comes before the deadline check, so a play that has ended by itself is judged by its
    // result even when polled late.
    pid_t ended = waitpid(_pid, &status, WNOHANG);
    while (ended < 0 && errno == EINTR) {
        ended = waitpid(_pid, &status, WNOHANG);
    }
    if (ended == 0) {
        if (Clock::now() < _deadline) {
            return std::nullopt;
        }
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
        _pid = -1;
        // The cast drops fractions: a timeout of 2.5 s is reported as 2 s.
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(_timeout).count();
        return PlayOutcome::Broken("hung: no end in " + std::to_string(seconds) + " s");
    }
    // The child is reaped or lost by now, and its pid may be given to another process, so the
    // destructor must not signal it.
    _pid = -1;
    if (ended < 0) {
        return PlayOutcome::Broken(std::string("lost track of the play: ") + std::strerror(errno));
    }
    return Ended(status);
}

PlayOutcome PlayProcess::Ended(int status) const {
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        return PlayOutcome::Broken("crashed: signal " + std::to_string(signal) + " (" + strsignal(signal) +
                                   ")");
    }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (code != 0) {
        const std::string last = LastErrorLine();
        return PlayOutcome::Broken("exited with " + std::to_string(code) + (last.empty() ? "" : ": " + last));
    }
    std::ifstream output(_folder / OutputFile);
    std::optional<PlayOutcome> outcome;
    // The last line that parses wins, and other output is skipped: a log line, outcome A, then
    // outcome B gives B.
    for (std::string line; std::getline(output, line);) {
        if (auto parsed = PlayOutcome::Parse(line)) {
            outcome = std::move(parsed);
        }
    }
    return outcome ? *outcome : PlayOutcome::Broken("ended without an outcome");
}

// Blank lines are passed over, so "a", "", "b", "" gives "b", and exit code 3 then reads "exited
// with 3: b". An empty or unreadable file gives an empty string, and the message ends after the
// code.
std::string PlayProcess::LastErrorLine() const {
    std::ifstream errors(_folder / ErrorFile);
    std::string last;
    for (std::string line; std::getline(errors, line);) {
        if (!line.empty()) {
            last = line;
        }
    }
    return last;
}

} // namespace Validate
