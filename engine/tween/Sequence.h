#pragma once

#include "engine/tween/Tween.h"

#include <functional>
#include <memory>

namespace Engine {

namespace Detail {
class SequenceCore;
}

// A handle to tweens and callbacks on one time line, itself a tween (it can be killed, completed, eased,
// looped or placed in another sequence). Append places at the current end, Join beside the tween placed
// last, Insert at a given time. A tween placed in a sequence is driven by it alone, on the sequence's kind
// of time. Nothing can be placed once the sequence has started (its first frame).
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<Detail::SequenceCore> core);

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float at, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

    // The settings of Tween, returning the sequence for further placing. Its ease is linear unless set.
    Sequence& OnComplete(std::function<void()> callback);
    Sequence& SetEase(Ease ease);
    Sequence& SetUpdate(TimeKind kind);
    Sequence& SetDelay(float seconds);
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart);
    Sequence& SetTarget(const Trackable& target);

private:
    [[nodiscard]] Detail::SequenceCore* Node() const;
};

} // namespace Engine
