/*
 * Walks a fixed list of steps by an index that stops at the list's end, where Current gives null.
 */
#include "game/Bot/BotErrand.h"

#include <algorithm>

namespace Bot {

BotErrand::BotErrand(std::string what, std::vector<BotErrandStep> steps)
    : _what(std::move(what)), _steps(std::move(steps)) {}

const BotErrandStep* BotErrand::Current() const {
    return _next < _steps.size() ? &_steps[_next] : nullptr;
}

// Steps already made count too, so a window stays the errand's after its press.
bool BotErrand::Involves(std::string_view window) const {
    return std::any_of(_steps.begin(), _steps.end(),
                       [window](const BotErrandStep& step) { return step.window == window; });
}

void BotErrand::Advance() {
    _next = std::min(_next + 1, _steps.size());
}

} // namespace Bot
