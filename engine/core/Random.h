#pragma once

#include <glm/gtc/quaternion.hpp>

namespace Engine {

// The game's process-wide pseudo-random generator (xorshift128). The same seed gives the same
// sequence on every machine and standard library: the generator and every mapping to a range are
// our own integer arithmetic, with no std:: distributions. Until InitState is called the sequence is
// seeded from the operating system, so two launches differ. Main thread only, like all game code.
class Random {
public:
    static void InitState(int seed);

    // A whole number in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    // Every value of the range is equally likely.
    [[nodiscard]] static int Range(int minInclusive, int maxExclusive);
    // A number between the two bounds, both included; the bounds may come in either order.
    [[nodiscard]] static float Range(float minInclusive, float maxInclusive);
    // A number in [0, 1], both ends included.
    [[nodiscard]] static float Value();
    // A rotation drawn uniformly from all rotations, as a unit quaternion.
    [[nodiscard]] static glm::quat Rotation();
};

} // namespace Engine
