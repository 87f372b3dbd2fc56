#pragma once

namespace Engine {

class Transform;

// One animated value of a clip.
class AnimationTrack {
public:
    AnimationTrack() = default;
    virtual ~AnimationTrack() = default;
    AnimationTrack(const AnimationTrack&) = delete;
    AnimationTrack& operator=(const AnimationTrack&) = delete;

    // Shows the value at time; root is the animated object's transform.
    virtual void Apply(Transform& root, float time) const = 0;
    // The time of the last key.
    [[nodiscard]] virtual float EndTime() const = 0;
};

} // namespace Engine
