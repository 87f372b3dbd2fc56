#pragma once

#include "game/UIManagement/GameWindows/ErrorType.h"

#include <optional>
#include <string>
#include <string_view>

namespace Services {
class AllServices;
}

namespace States {

// What kept the start-up pass from giving a game that can be played: a broken install (the game's tables
// could not be had) or a service that failed to initialise. The pass goes on past a failing service; once it
// is over, the player is told in the error window over the start scene instead of meeting a level or a
// lobby that cannot work.
class StartUpFailure {
public:
    // A new start: nothing has failed yet.
    StartUpFailure() { s_reported.reset(); }

    // Keeps the first failure: the later ones often only follow from it.
    void ServiceFailed(std::string_view service, std::string_view reason);

    // The error to tell once the pass is over, if any, with its cause in the log.
    [[nodiscard]] std::optional<UIManagement::GameWindows::ErrorType>
    Problem(Services::AllServices& services) const;

    // The cause of a start that could not go on, for the process to end with; none after a good start.
    [[nodiscard]] static const std::optional<std::string>& Reported() { return s_reported; }

    // The start scene is the one the game opened with, so no loader gave it a UI root and a window root: they
    // are made here, and the error window opened in them.
    static void Show(Services::AllServices& services, UIManagement::GameWindows::ErrorType error);

private:
    static void Report(std::string cause);

    std::optional<std::string> _firstFailure;
    static inline std::optional<std::string> s_reported;
};

} // namespace States
