#include "engine/platform/sdl/ShakeStandIn.h"

namespace Engine {

Vector3 ShakeStandIn::Next(Vector3 resting) {
    if (!IsShaking()) {
        return resting;
    }
    // Alternating directions, as a hand moving the phone back and forth.
    const float sign = _framesDone % 2 == 0 ? 1.0F : -1.0F;
    ++_framesDone;
    return resting + Vector3(sign * SpikeInG, 0.0F, 0.0F);
}

} // namespace Engine
