/*
 * Animates one property of a transform, the root's or a descendant's, from keys sorted once on
 * construction; Apply finds the transform, samples the keys and sets that property alone.
 */
#include "engine/anim/TransformTrack.h"

#include "engine/core/Transform.h"

namespace Engine {

TransformTrack::TransformTrack(std::string path, TransformProperty property,
                               std::vector<Keyframe<Vector3>> keys)
    : _path(std::move(path)), _property(property), _keys(std::move(keys)) {
    // SampleKeys searches by bisection, which needs the keys in ascending time.
    SortKeys<Vector3>(_keys);
}

void TransformTrack::Apply(Transform& root, float time) const {
    // Looked up on each call rather than stored, so one track can serve different roots.
    Transform* target = _path.empty() ? &root : root.Find(_path);
    if (!target) {
        return; // the part is missing from this object: nothing to move
    }
    const Vector3 value = SampleKeys<Vector3>(_keys, time, false);
    switch (_property) {
    case TransformProperty::LocalPosition:
        target->SetLocalPosition(value);
        break;
    case TransformProperty::LocalEulerAngles:
        target->SetLocalEulerAngles(value);
        break;
    case TransformProperty::LocalScale:
        target->SetLocalScale(value);
        break;
    }
}

} // namespace Engine
