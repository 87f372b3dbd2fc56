#pragma once

#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenLerp.h"

#include <functional>
#include <utility>

namespace Engine::Detail {

// Moves a value from where it is when the tween starts to an end value, through a getter and a setter.
template <class T>
class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<T()> getter, std::function<void(const T&)> setter, T end, double duration)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(std::move(end)),
          _duration(duration > 0.0 ? duration : 0.0) {}

    [[nodiscard]] double LoopDuration() const override { return _duration; }

protected:
    void OnBegin() override { _start = _getter(); }
    void Render(double local) override {
        _setter(local >= _duration ? _end
                                   : TweenLerp(_start, _end, static_cast<float>(EasedProgress(local))));
    }
    void OnFinished(bool /*completed*/) override {
        _getter = nullptr;
        _setter = nullptr;
    }

private:
    std::function<T()> _getter;
    std::function<void(const T&)> _setter;
    T _start{};
    T _end;
    double _duration;
};

} // namespace Engine::Detail
