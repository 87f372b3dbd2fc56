#pragma once

#include "engine/anim/AnimationTrack.h"
#include "engine/anim/Keyframe.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// Keys of any value written through a setter: blended, or held until the next key (step). With a target,
// the track does nothing once the target is gone.
template <class T>
class SetterTrack final : public AnimationTrack {
public:
    SetterTrack(std::function<void(const T&)> setter, std::vector<Keyframe<T>> keys, bool step,
                const Trackable* target)
        : _setter(std::move(setter)), _keys(std::move(keys)), _step(step), _hasTarget(target != nullptr) {
        SortKeys<T>(_keys);
        if (target) {
            _life = target->Life();
        }
    }

    void Apply(Transform& /*root*/, float time) const override {
        if (_hasTarget && _life.expired()) {
            return;
        }
        _setter(SampleKeys<T>(_keys, time, _step));
    }
    [[nodiscard]] float EndTime() const override { return _keys.back().time; }

private:
    std::function<void(const T&)> _setter;
    std::vector<Keyframe<T>> _keys;
    bool _step;
    bool _hasTarget;
    std::weak_ptr<const LifeToken> _life;
};

} // namespace Engine
