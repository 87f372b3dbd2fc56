#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/tasks/TaskScheduler.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Plays named states, each a clip, on its object. States and transitions are built in code: a trigger moves
// a state (or any state) to another, and a state can move on by itself when its clip ends (a looping clip:
// at the end of its first loop). Moves are instant and start the next state from its beginning. A trigger
// stays set until a transition takes it. While disabled the animator stands still and keeps its state; it
// goes on from there when enabled again. It advances in Update on scaled time unless set to unscaled.
class Animator : public Component {
public:
    // A clip's end is reached within this much: 30 frames of 1/60 s make 0.5 s, whatever the rounding.
    static constexpr double Epsilon = 1e-6;

    Animator() = default;
    ~Animator() override;

    // Adds a state and returns its clip for building on. The first state added is the default state, entered
    // on the first update unless Play came first. A name already taken keeps its state (and returns its
    // clip).
    AnimationClip& AddState(std::string name, AnimationClip clip);
    AnimationClip& AddState(std::string name, std::string clipName) {
        return AddState(std::move(name), AnimationClip(std::move(clipName)));
    }
    void SetDefaultState(std::string_view name);
    void AddTransition(std::string_view from, std::string trigger, std::string_view to);
    void AddAnyStateTransition(std::string trigger, std::string_view to);
    void AddEndTransition(std::string_view from, std::string_view to);

    // Enters a state at a point of its clip (0: its start) and shows that pose at once.
    void Play(std::string_view state, float normalizedTime = 0.0F);
    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    [[nodiscard]] bool IsTriggerSet(std::string_view trigger) const;

    [[nodiscard]] bool HasState(std::string_view name) const;
    // Empty before the first state is entered.
    [[nodiscard]] const std::string& CurrentState() const;
    // Time in the current state over its clip's length: past 1 once it has played through (a looping clip
    // counts its loops in the whole part).
    [[nodiscard]] float NormalizedTime() const;
    // The length of the clip of that name, or 0 when there is none.
    [[nodiscard]] float GetClipLength(std::string_view clipName) const;
    [[nodiscard]] const AnimationClip* FindClip(std::string_view clipName) const;
    [[nodiscard]] std::vector<const AnimationClip*> Clips() const;

    void SetUpdateMode(TimeKind kind) { _updateMode = kind; }
    [[nodiscard]] TimeKind UpdateMode() const { return _updateMode; }
    void SetSpeed(float speed) { _speed = speed; }
    [[nodiscard]] float Speed() const { return _speed; }

protected:
    void Update() override;

private:
    struct State {
        std::string name;
        AnimationClip clip;
        const State* next = nullptr; // on the end of its clip
    };
    struct Transition {
        const State* from; // null: from any state
        std::string trigger;
        const State* to;
    };

    [[nodiscard]] State* FindState(std::string_view name) const;
    void Advance(double dt);
    void Enter(const State& state, double time);
    void Show() const;

    // Held by pointer: transitions point at states, and adding a state must not move the others.
    std::vector<std::unique_ptr<State>> _states;
    std::vector<Transition> _transitions;
    std::set<std::string, std::less<>> _triggers;
    const State* _default = nullptr;
    const State* _current = nullptr;
    double _time = 0.0; // seconds in the current state
    TimeKind _updateMode = TimeKind::Scaled;
    float _speed = 1.0F;
};

} // namespace Engine
