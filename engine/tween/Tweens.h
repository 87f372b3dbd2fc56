#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/ValueTween.h"

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Engine::Detail {
// Hands a new tween to the running App's manager, with the default ease unless asked not to (sequences).
Tween StartTween(std::shared_ptr<TweenCore> core, const Trackable* target, bool useDefaultEase);
} // namespace Engine::Detail

// Making and ending tweens in the running App. A tween starts moving in the App's next tween phase and takes
// its start value then (a delayed one: when its delay is over).
namespace Engine::Tweens {

// What To can move: float, Vector2/3/4, Color, Quaternion.
template <class T>
concept Tweenable = requires(const T& a, const T& b, float t) {
    { TweenLerp(a, b, t) } -> std::convertible_to<T>;
};

// Tweens a value from what getter returns at the start to `to` over duration seconds, writing it through
// setter; the tween dies silently with target. The one-line form of every tween of a component's value.
template <Tweenable T, class Getter, class Setter>
requires std::is_invocable_r_v<T, Getter> && std::is_invocable_v<Setter, const T&>
    Tween To(Getter getter, Setter setter, T to, float duration, const Trackable& target) {
    return Detail::StartTween(std::make_shared<Detail::ValueTween<T>>(std::move(getter), std::move(setter),
                                                                      std::move(to), duration),
                              &target, true);
}

// The same, bound to no object: whatever getter and setter reach must outlive the tween.
template <Tweenable T, class Getter, class Setter>
requires std::is_invocable_r_v<T, Getter> && std::is_invocable_v<Setter, const T&>
    Tween To(Getter getter, Setter setter, T to, float duration) {
    return Detail::StartTween(std::make_shared<Detail::ValueTween<T>>(std::move(getter), std::move(setter),
                                                                      std::move(to), duration),
                              nullptr, true);
}

// A punch of a vector value (see DOPunchScale), bound to target.
Tween Punch(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, const Vector3& punch,
            float duration, int vibrato, float elasticity, const Trackable& target);

// An empty sequence, running from the next tween phase.
Sequence NewSequence();

// Ends the tweens of target (also inside sequences); returns how many. Without an App: none.
int Kill(const Trackable& target, bool complete = false);
int KillAll(bool complete = false);

// The ease of tweens that set none (at first OutQuad). Takes effect for tweens made afterwards.
void SetDefaultEase(Ease ease);
[[nodiscard]] Ease DefaultEase();

} // namespace Engine::Tweens
