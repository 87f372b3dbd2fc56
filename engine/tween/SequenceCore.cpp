/*
 * Keeps a list of entries on one time line and plays it in either direction. Placing fills
 * _entries and stretches _duration, and is refused once the sequence has started. Render then
 * turns the local position into an eased time, compares it with _lastTime and hands it to the
 * forward or backward pass. Each entry's done flag keeps its callback or completion from firing
 * twice in a pass; going back or restarting a loop clears it.
 */
#include "engine/tween/SequenceCore.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <string>

namespace Engine::Detail {

// Starts at the end of the whole line, not of the tween placed last: after a 3 s tween joined by a
// 1 s one, the next starts at 3.
bool SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) {
    return Place(_duration, tween);
}

bool SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) {
    return Place(_lastStart, tween);
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
    return Place(at, tween);
}

// Adds no entry, only length. _lastStart takes the old end before _duration grows, so that Join
// runs beside the interval. Negative seconds count as 0.
bool SequenceCore::AppendInterval(double seconds) {
    if (!CanPlace("an interval", _duration)) {
        return false;
    }
    _lastStart = _duration;
    _duration += std::max(0.0, seconds);
    return true;
}

bool SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    if (!CanPlace("a callback", at)) {
        return false;
    }
    // _lastStart stays as it is, so a Join after a callback still goes beside the last tween or
    // interval.
    _entries.push_back({std::max(0.0, at), nullptr, std::move(callback)});
    _duration = std::max(_duration, at);
    return true;
}

bool SequenceCore::CanPlace(std::string_view what, double at) const {
    if (HasStarted() || IsFinished()) {
        Debug::LogError("A sequence that has started or ended takes no more: " + std::string(what) +
                        " ignored");
        return false;
    }
    if (at < 0.0) {
        Debug::LogError("A sequence places nothing before its start: " + std::string(what) + " ignored");
        return false;
    }
    return true;
}

bool SequenceCore::Place(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!CanPlace("a tween", at)) {
        return false;
    }
    // Contains also refuses the sequence itself and one that already holds it; such a ring would
    // make the walks through nested tweens endless.
    if (!tween || tween->IsFinished() || tween->HasStarted() || tween->IsNested() || tween->Contains(*this)) {
        Debug::LogError("A sequence takes only a new tween that is in no other sequence: tween ignored");
        return false;
    }
    // An endless tween has an infinite FullDuration, which would make this line's length infinite
    // too.
    if (tween->Loops() < 0) {
        Debug::LogWarning("A tween that loops forever plays once inside a sequence");
        tween->SetLoops(1, LoopType::Restart);
    }
    // From here the manager skips the tween, and its handle ignores SetDelay and SetLoops, whose
    // values the length below is built on.
    tween->SetNested();
    _entries.push_back({at, tween, nullptr});
    _lastStart = at;
    // Placed at 1 with a delay of 0.5 and two loops of 1 s, it ends at 3.5. A shorter tween leaves
    // the line's length alone.
    _duration = std::max(_duration, at + tween->Delay() + tween->FullDuration());
    return true;
}

void SequenceCore::Render(double local) {
    const double time = _duration > 0.0 ? EasedProgress(local) * _duration : 0.0;
    // Equal times count as forward, so the first render at 0 still reaches entries placed at 0.
    // Time falls in a reversed Yoyo loop or under an ease that swings back.
    const bool forward = time >= _lastTime;
    _lastTime = time;
    if (forward) {
        RenderForward(time);
    } else {
        RenderBackward(time);
    }
}

// Entries run in the order they were placed, not by start time: if one frame passes both, a
// callback at 0.8 placed first runs before one at 0.2.
void SequenceCore::RenderForward(double time) {
    // By index: nothing is added once the sequence runs, and entries are never removed.
    for (std::size_t i = 0; i < _entries.size() && !IsFinished(); ++i) {
        Entry& entry = _entries[i];
        if (entry.done || time < entry.start - Epsilon) {
            continue;
        }
        if (!entry.tween) {
            // Set before the call: a callback that completes this sequence renders it again from
            // within, and must not be called a second time by that render.
            entry.done = true;
            if (entry.callback) {
                const std::function<void()> callback = entry.callback; // may end the sequence
                callback();
            }
            continue;
        }
        TweenCore& tween = *entry.tween;
        const double position = time - entry.start - tween.Delay();
        if (tween.IsFinished() || position < -Epsilon) {
            continue;
        }
        tween.RenderAt(std::max(position, 0.0));
        // The tween is marked and its callback fired, but it is not finished, so a later loop can
        // play it again. Its own setter may have ended it during the render, hence the second
        // check.
        if (!tween.IsFinished() && tween.ReachedEnd(position)) {
            _entries[i].done = true;
            tween.FireComplete();
        }
    }
}

void SequenceCore::RenderBackward(double time) {
    // Latest first, so that where two tweens share a value, the earlier one has the last word.
    for (std::size_t i = _entries.size(); i-- > 0 && !IsFinished();) {
        Entry& entry = _entries[i];
        if (!entry.tween) {
            // Callbacks are not called on the way back, only made ready: one at 1 is cleared when
            // time falls to 0.8 and runs again when it next reaches 1.
            if (time < entry.start - Epsilon) {
                entry.done = false;
            }
            continue;
        }
        TweenCore& tween = *entry.tween;
        // A tween that has not started has no start value and has changed nothing, so there is
        // nothing to take back.
        if (tween.IsFinished() || !tween.HasStarted()) {
            continue;
        }
        const double full = tween.FullDuration();
        // With a start of 1 and a length of 2, time 2.5 gives 1.5, while time 0.5 gives 0 and so
        // puts the start value back.
        const double position = std::clamp(time - entry.start - tween.Delay(), 0.0, full);
        if (position < full - Epsilon) {
            entry.done = false;
        }
        tween.RenderAt(position);
    }
}

void SequenceCore::OnRestartLoop() {
    for (std::size_t i = _entries.size(); i-- > 0 && !IsFinished();) {
        _entries[i].done = false;
        if (_entries[i].tween) {
            _entries[i].tween->RewindNested();
        }
    }
    // Without this the new loop's first time would be below the old loop's last and count as
    // backward, passing over its callbacks.
    _lastTime = 0.0;
}

void SequenceCore::OnFinished(bool completed) {
    // The entries stay (a callback of one of them may be running); what they captured goes.
    for (Entry& entry : _entries) {
        entry.callback = nullptr;
        if (entry.tween && !entry.tween->IsFinished()) {
            // Ends nested tweens without notifying: the forward pass has already called the
            // completions of those that reached their end.
            entry.tween->Finish(completed, false);
        }
    }
}

// A nested sequence bound to target counts as one and is not searched further. Killed entries stay
// in the list and are skipped by the passes, so the line keeps its length.
int SequenceCore::KillNestedOf(const Trackable& target, bool complete) {
    int killed = 0;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        const std::shared_ptr<TweenCore> tween = _entries[i].tween;
        if (!tween || !tween->IsAlive()) {
            continue;
        }
        if (tween->Target() == &target) {
            tween->Kill(complete);
            ++killed;
        } else {
            killed += tween->KillNestedOf(target, complete);
        }
    }
    return killed;
}

bool SequenceCore::Contains(const TweenCore& tween) const {
    return &tween == this || std::any_of(_entries.begin(), _entries.end(), [&tween](const Entry& entry) {
        return entry.tween && entry.tween->Contains(tween);
    });
}

} // namespace Engine::Detail
