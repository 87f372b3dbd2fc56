/*
 * Runs one program to its end and measures it. The child's output comes back through a pipe, which
 * is read until it closes; then wait4 collects the exit status and memory use. A pipe or spawn
 * that fails returns early with the exit code still at -1.
 */
#include "bench/ChildProcess.h"

#include <array>
#include <chrono>
#include <ctime>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Bench {

ChildResult RunChild(const std::vector<std::string>& argv, ChildOutput collect) {
    ChildResult result;
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        // posix_spawnp wants non-const pointers; they point into the caller's strings. The list
        // needs at least the program's name, as args[0] is what gets looked up.
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);

    std::array<int, 2> pipeEnds{};
    if (::pipe(pipeEnds.data()) != 0) {
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the order they are added, so the copies onto stdout and stderr must come
    // before the pipe's own descriptors are closed.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    if (collect == ChildOutput::StdoutAndStderr) {
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    }
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);

    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // An absolute time, comparable with CLOCK_MONOTONIC times that the child prints itself; the
    // wall time below is a difference of steady_clock readings.
    result.startedAt = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (spawned == 0) {
        std::array<char, 4096> chunk{};
        // Read before waiting, because a child that fills the pipe would block and not exit. The
        // read ends once no process holds the write end, which is why ours was closed above.
        for (ssize_t n = 0; (n = ::read(pipeEnds[0], chunk.data(), chunk.size())) > 0;) {
            result.output.append(chunk.data(), static_cast<std::size_t>(n));
        }
    }
    ::close(pipeEnds[0]);
    if (spawned != 0) {
        return result;
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.peakResidentKb = usage.ru_maxrss;
    if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    }
    return result;
}

} // namespace Bench
