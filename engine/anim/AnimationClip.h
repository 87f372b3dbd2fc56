#pragma once

#include "engine/anim/AnimationTrack.h"
#include "engine/anim/Keyframe.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Transform;

// Named tracks over time, built in code. Its length is the time of its last key unless set; a looping clip
// starts again after its length. Transform tracks reach the animated object or a descendant by path;
// setter tracks write through a function (bound to a target when given: nothing is written once it is gone).
// Values blend linearly between keys; sprite names step.
class AnimationClip {
public:
    explicit AnimationClip(std::string name);
    AnimationClip(AnimationClip&&) noexcept = default;
    AnimationClip& operator=(AnimationClip&&) noexcept = default;
    ~AnimationClip();

    [[nodiscard]] const std::string& Name() const { return _name; }
    [[nodiscard]] float Length() const;
    AnimationClip& SetLength(float seconds);
    [[nodiscard]] bool IsLooping() const { return _looping; }
    AnimationClip& SetLooping(bool looping);

    AnimationClip& AddLocalPosition(std::string path, std::vector<Keyframe<Vector3>> keys);
    AnimationClip& AddLocalEulerAngles(std::string path, std::vector<Keyframe<Vector3>> keys);
    AnimationClip& AddLocalScale(std::string path, std::vector<Keyframe<Vector3>> keys);
    AnimationClip& AddColor(std::function<void(const Color&)> setter, std::vector<Keyframe<Color>> keys,
                            const Trackable* target = nullptr);
    AnimationClip& AddSprite(std::function<void(const std::string&)> setter,
                             std::vector<Keyframe<std::string>> keys, const Trackable* target = nullptr);
    AnimationClip& AddFloat(std::function<void(const float&)> setter, std::vector<Keyframe<float>> keys,
                            const Trackable* target = nullptr);

    // Shows every track at time (seconds; not wrapped here).
    void Sample(Transform& root, float time) const;

private:
    AnimationClip& AddTrack(std::unique_ptr<AnimationTrack> track);

    std::string _name;
    float _length = -1.0F; // negative: the last key's time
    bool _looping = false;
    std::vector<std::unique_ptr<AnimationTrack>> _tracks;
};

} // namespace Engine
