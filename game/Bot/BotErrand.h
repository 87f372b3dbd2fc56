#pragma once

#include "engine/core/Math.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Bot {

// One press of an errand: a button in the window on top, or, with no window named, on the lobby or the
// level beneath every window.
struct BotErrandStep {
    // The root name of the window the button is in; empty for the screen beneath the windows.
    std::string window;
    // The button's object name, also what the report calls it.
    std::string button;
    // What the step still waits for, empty once its button may be pressed; the text is the run's failure when
    // it waits too long. Nothing to wait for when not given.
    std::function<std::string()> waitFor;
    // Where to press in the window's root (null beneath the windows), when the button's name does not tell.
    std::function<std::optional<Engine::Vector2>(const Engine::GameObject* root)> find;
    // Run just before the press, to note what the press is to change, and just after it.
    std::function<void()> beforePress;
    std::function<void()> afterPress;
};

// Something the bot sets out to do besides winning, the way a player does it: a few buttons pressed in turn
// through the windows they open, each press made only once what the one before should have changed has
// changed.
class BotErrand {
public:
    BotErrand(std::string what, std::vector<BotErrandStep> steps);

    [[nodiscard]] const std::string& What() const { return _what; }
    // The next press; null once every press is made.
    [[nodiscard]] const BotErrandStep* Current() const;
    // Whether one of its presses is in that window: the errand answers it, not the usual answers.
    [[nodiscard]] bool Involves(std::string_view window) const;
    void Advance();

private:
    std::string _what;
    std::vector<BotErrandStep> _steps;
    std::size_t _next = 0;
};

} // namespace Bot
