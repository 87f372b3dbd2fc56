#pragma once

#include "engine/anim/AnimationTrack.h"
#include "engine/anim/Keyframe.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace Engine {

enum class TransformProperty { LocalPosition, LocalEulerAngles, LocalScale };

// Keys of the local position, rotation (Euler degrees, blended per angle so a key may turn past 180) or scale
// of the root or of a descendant found by a path of names ("Lid/Hinge"; empty: the root itself).
class TransformTrack final : public AnimationTrack {
public:
    TransformTrack(std::string path, TransformProperty property, std::vector<Keyframe<Vector3>> keys);

    void Apply(Transform& root, float time) const override;
    [[nodiscard]] float EndTime() const override { return _keys.back().time; }

private:
    std::string _path;
    TransformProperty _property;
    std::vector<Keyframe<Vector3>> _keys;
};

} // namespace Engine
