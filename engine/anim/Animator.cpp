/*
 * Runs a state machine whose states are clips, and poses its object from the current one. Update
 * scales the frame's time and hands it to Advance, which takes at most one trigger, adds the time,
 * follows clip ends and then samples through Show. Play leaves the triggers alone and goes
 * straight to Enter and Show. The setup calls look states up by name, so a state has to be added
 * before a transition or the default can refer to it.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// CurrentState returns a reference, so its answer for "no state" needs a string that outlives the
// call.
const std::string NoState;

} // namespace

Animator::~Animator() = default;

AnimationClip& Animator::AddState(std::string name, AnimationClip clip) {
    // On a taken name the clip passed in is dropped, and what the caller builds on is the earlier
    // state's clip.
    if (State* existing = FindState(name)) {
        Debug::LogError("Animator: state " + name + " exists already");
        return existing->clip;
    }
    _states.push_back(std::make_unique<State>(State{std::move(name), std::move(clip)}));
    if (!_default) {
        _default = _states.back().get();
    }
    return _states.back()->clip;
}

// An unknown name leaves the default as it was. Advance reads the default only while no state is
// current, so a change after that has no effect.
void Animator::SetDefaultState(std::string_view name) {
    if (const State* state = FindState(name)) {
        _default = state;
    }
}

void Animator::AddTransition(std::string_view from, std::string trigger, std::string_view to) {
    const State* source = FindState(from);
    const State* target = FindState(to);
    if (!source || !target) {
        Debug::LogError("Animator: a transition needs two known states, not " + std::string(from) + " and " +
                        std::string(to));
        return;
    }
    // The order of adding is the priority: Advance takes the first transition that fits.
    _transitions.push_back({source, std::move(trigger), target});
}

void Animator::AddAnyStateTransition(std::string trigger, std::string_view to) {
    const State* target = FindState(to);
    if (!target) {
        Debug::LogError("Animator: no state " + std::string(to));
        return;
    }
    // A null source also fits when the target is already current; the trigger then restarts that
    // state.
    _transitions.push_back({nullptr, std::move(trigger), target});
}

void Animator::AddEndTransition(std::string_view from, std::string_view to) {
    State* source = FindState(from);
    const State* target = FindState(to);
    if (!source || !target) {
        Debug::LogError("Animator: a transition needs two known states, not " + std::string(from) + " and " +
                        std::string(to));
        return;
    }
    // A state has one end transition, so a second call replaces the first.
    source->next = target;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const State* found = FindState(state);
    if (!found) {
        Debug::LogWarning("Animator: no state " + std::string(state));
        return;
    }
    // Times past 1 are kept: 1.5 on a 2 s clip enters at 3 s, which Show turns into 1 s when the
    // clip loops and into the last pose when it does not.
    Enter(*found, std::max(0.0F, normalizedTime) * static_cast<double>(found->clip.Length()));
    Show();
}

void Animator::SetTrigger(std::string_view trigger) {
    // The triggers are a set: setting one twice before it is taken still causes one move.
    _triggers.emplace(trigger);
}

void Animator::ResetTrigger(std::string_view trigger) {
    if (const auto it = _triggers.find(trigger); it != _triggers.end()) {
        _triggers.erase(it);
    }
}

bool Animator::IsTriggerSet(std::string_view trigger) const {
    return _triggers.contains(trigger);
}

bool Animator::HasState(std::string_view name) const {
    return FindState(name) != nullptr;
}

const std::string& Animator::CurrentState() const {
    return _current ? _current->name : NoState;
}

float Animator::NormalizedTime() const {
    if (!_current) {
        return 0.0F;
    }
    const double length = _current->clip.Length();
    // A clip without length counts as played through, which also avoids dividing by zero.
    return length > 0.0 ? static_cast<float>(_time / length) : 1.0F;
}

float Animator::GetClipLength(std::string_view clipName) const {
    const AnimationClip* clip = FindClip(clipName);
    return clip ? clip->Length() : 0.0F;
}

const AnimationClip* Animator::FindClip(std::string_view clipName) const {
    // Compares the clip's own name, not the state's; if several clips share it, the state added
    // first wins.
    const auto it = std::find_if(_states.begin(), _states.end(),
                                 [clipName](const auto& state) { return state->clip.Name() == clipName; });
    return it != _states.end() ? &(*it)->clip : nullptr;
}

std::vector<const AnimationClip*> Animator::Clips() const {
    std::vector<const AnimationClip*> clips;
    clips.reserve(_states.size());
    for (const auto& state : _states) {
        clips.push_back(&state->clip);
    }
    return clips;
}

void Animator::Update() {
    const TimeState& time = TimeState::Current();
    // A negative speed does not play backwards: Advance clamps the step to zero and the pose
    // stands still.
    Advance((_updateMode == TimeKind::Scaled ? time.DeltaTime() : time.UnscaledDeltaTime()) * _speed);
}

Animator::State* Animator::FindState(std::string_view name) const {
    const auto it = std::find_if(_states.begin(), _states.end(),
                                 [name](const auto& state) { return state->name == name; });
    return it != _states.end() ? it->get() : nullptr;
}

void Animator::Advance(double dt) {
    if (!_current) {
        if (!_default) {
            return;
        }
        Enter(*_default, 0.0);
    }
    // A trigger set since the last frame moves on before time passes, as a player would expect.
    for (const Transition& transition : _transitions) {
        // One trigger is taken per call. Without the break, later transitions would be tested
        // against the state just entered, and several moves could happen in one frame.
        if ((!transition.from || transition.from == _current) && _triggers.contains(transition.trigger)) {
            _triggers.erase(_triggers.find(transition.trigger));
            Enter(*transition.to, 0.0);
            break;
        }
    }
    _time += std::max(0.0, dt);
    // Ends may chain within one long frame; at most one move per state, so a cycle of empty clips cannot
    // spin.
    for (std::size_t hops = 0; hops < _states.size(); ++hops) {
        const double length = _current->clip.Length();
        // For a looping clip _time is not wrapped, so this holds from the end of the first loop.
        // On a 0.5 s clip, 0.4999995 already counts as the end.
        if (!_current->next || _time < length - Epsilon) {
            break;
        }
        // The clip's last pose first: the next state may not touch what it moved.
        _current->clip.Sample(GetTransform(), length);
        // The time left over goes to the next state: 0.7 s in a 0.5 s clip enters it at 0.2 s. The
        // clamp covers an end reached slightly early through Epsilon.
        Enter(*_current->next, std::max(0.0, _time - length));
    }
    Show();
}

// Only records the state and its time; the pose changes when Show runs. The address is kept, so
// the state must be one owned by _states.
void Animator::Enter(const State& state, double time) {
    _current = &state;
    _time = time;
}

void Animator::Show() const {
    if (!_current) {
        return;
    }
    const AnimationClip& clip = _current->clip;
    const double length = clip.Length();
    double time = std::min(_time, length);
    // The length check keeps fmod from dividing by zero, which would give NaN. A 1 s loop at 2.5 s
    // shows 0.5 s, and at exactly 1 s its start again.
    if (clip.IsLooping() && length > 0.0) {
        time = std::fmod(_time, length);
    }
    clip.Sample(GetTransform(), static_cast<float>(time));
}

} // namespace Engine
