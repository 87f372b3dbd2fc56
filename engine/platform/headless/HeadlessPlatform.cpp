#include "engine/platform/headless/HeadlessPlatform.h"

#include <utility>

namespace Engine {

void HeadlessPlatform::PollEvents(PlatformEvents& events) {
    events = std::exchange(_pending, PlatformEvents{});
    // What was tapped in the previous frame comes up first, so "down" lasts exactly one frame.
    for (const KeyCode key : std::exchange(_keysReleasing, {})) {
        events.keys.insert(events.keys.begin(), {key, false});
    }
    for (const int button : std::exchange(_buttonsReleasing, {})) {
        events.buttons.insert(events.buttons.begin(), {button, false});
    }
    _keysReleasing = std::exchange(_keysTapped, {});
    _buttonsReleasing = std::exchange(_buttonsTapped, {});
}

} // namespace Engine
