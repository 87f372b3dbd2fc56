#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace Engine {

// Tells the player, once, that the game's files cannot be saved (a full disk, a folder made read-only),
// while the game plays on and every later save tries again. The first failure says so on stderr and in
// the engine log; further failures say nothing until every file that failed has been saved again, which
// the log notes. Main thread only.
class SaveFailureNotice {
public:
    static SaveFailureNotice& Instance();

    // A save of `file` failed; `reason` says why (it names the path).
    void Failed(const std::filesystem::path& file, std::string_view reason);
    // A save of `file` succeeded.
    void Succeeded(const std::filesystem::path& file);

    [[nodiscard]] bool IsFailing() const { return !_failing.empty(); }
    // Back to the state of a fresh process (for tests).
    void Reset() { _failing.clear(); }

private:
    std::set<std::string, std::less<>> _failing;
};

} // namespace Engine
