#include "engine/platform/headless/HeadlessPlatform.h"

#include <utility>

namespace Engine {

void HeadlessPlatform::PollEvents(PlatformEvents& events) {
    events = std::exchange(_pending, PlatformEvents{});
    // Keys tapped last frame come up now, so "down" lasts exactly one frame.
    for (const KeyCode key : std::exchange(_releaseNextFrame, {})) {
        events.keys.insert(events.keys.begin(), {key, false});
    }
}

} // namespace Engine
