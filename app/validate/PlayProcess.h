#pragma once

#include "app/validate/PlayOutcome.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <tl/expected.hpp>
#include <vector>

namespace Validate {

// One play in a process of its own: the game's registry and progress belong to the whole process, so plays
// cannot share one. Started from a fixed argument list (no shell), with its output in files of its folder;
// one that outlives its deadline is killed and counts as hung.
class PlayProcess {
public:
    using Clock = std::chrono::steady_clock;

    [[nodiscard]] static tl::expected<PlayProcess, std::string>
    Start(const std::filesystem::path& executable, const std::vector<std::string>& arguments,
          const std::filesystem::path& folder, Clock::duration timeout);

    PlayProcess(PlayProcess&& other) noexcept;
    PlayProcess& operator=(PlayProcess&& other) = delete;
    PlayProcess(const PlayProcess&) = delete;
    PlayProcess& operator=(const PlayProcess&) = delete;
    // A play still running is killed: nothing outlives the validator.
    ~PlayProcess();

    // The outcome once the process has ended (or has been killed for its deadline); nothing while it runs.
    [[nodiscard]] std::optional<PlayOutcome> Poll();

private:
    PlayProcess(pid_t pid, std::filesystem::path folder, Clock::time_point deadline, Clock::duration timeout);

    [[nodiscard]] PlayOutcome Ended(int status) const;
    [[nodiscard]] std::string LastErrorLine() const;

    pid_t _pid = -1;
    std::filesystem::path _folder;
    Clock::time_point _deadline;
    Clock::duration _timeout;
};

} // namespace Validate
