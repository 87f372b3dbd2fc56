#pragma once

#include "engine/core/Math.h"

#include <cstddef>

namespace Engine {

// A desktop stand-in for shaking the phone: once triggered, the acceleration the game sees jolts sideways
// for a few frames (+3 g, -3 g, +3 g along x) on top of the resting value, then settles back. A shake
// detector that low-passes the acceleration sees a jump of about 3 g, as from a brisk shake of a phone.
class ShakeStandIn {
public:
    static constexpr float SpikeInG = 3.0F;

    void Trigger() { _framesDone = 0; }
    [[nodiscard]] bool IsShaking() const { return _framesDone < FrameCount; }
    // The acceleration for the frame that begins now; call once per frame.
    Vector3 Next(Vector3 resting);

private:
    static constexpr std::size_t FrameCount = 3;
    std::size_t _framesDone = FrameCount;
};

} // namespace Engine
