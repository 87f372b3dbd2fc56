/*
 * Passes placing calls through the handle to the shared SequenceCore and returns the same handle,
 * so calls can be chained. An empty handle skips the call. The core's true or false is dropped
 * here: a refused tween shows only in the log, and the chain carries on without it.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceCore.h"

namespace Engine {

Sequence::Sequence(std::shared_ptr<Detail::SequenceCore> core) : Tween(std::move(core)) {}

Detail::SequenceCore* Sequence::Node() const {
    // Only the constructor above fills a Sequence's core.
    return static_cast<Detail::SequenceCore*>(Core().get());
}

Sequence& Sequence::Append(const Tween& tween) {
    if (auto* node = Node()) {
        node->Append(tween.Core());
    }
    return *this;
}

// Starts with whatever was placed last, which may be an interval: after a 1 s tween and
// AppendInterval(0.5), a joined tween starts at 1, not 1.5.
Sequence& Sequence::Join(const Tween& tween) {
    if (auto* node = Node()) {
        node->Join(tween.Core());
    }
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    if (auto* node = Node()) {
        node->Insert(at, tween.Core());
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* node = Node()) {
        node->AppendInterval(seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* node = Node()) {
        node->AppendCallback(std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (auto* node = Node()) {
        node->InsertCallback(at, std::move(callback));
    }
    return *this;
}

// The setters from here on hide Tween's non-virtual ones. Tween's return Tween&, on which Append
// or Join could no longer be chained.
Sequence& Sequence::OnComplete(std::function<void()> callback) {
    Tween::OnComplete(std::move(callback));
    return *this;
}

Sequence& Sequence::SetEase(Ease ease) {
    Tween::SetEase(ease);
    return *this;
}

Sequence& Sequence::SetUpdate(TimeKind kind) {
    Tween::SetUpdate(kind);
    return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
    Tween::SetDelay(seconds);
    return *this;
}

Sequence& Sequence::SetLoops(int loops, LoopType type) {
    Tween::SetLoops(loops, type);
    return *this;
}

Sequence& Sequence::SetTarget(const Trackable& target) {
    Tween::SetTarget(target);
    return *this;
}

} // namespace Engine
