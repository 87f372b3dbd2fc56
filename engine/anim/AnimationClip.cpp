/*
 * Builds a clip as a list of tracks and shows them at a moment in time. An Add call checks its
 * keys, moves them into a new track and returns the clip, so calls chain; the track sorts the keys
 * itself, so they may come in any order. Sample passes one time to the tracks in the order they
 * were added, so of two that write the same value the later one wins.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/anim/SetterTrack.h"
#include "engine/anim/TransformTrack.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace Engine {

namespace {

// Keeps empty key lists out of the clip: a track's EndTime reads its last key and SampleKeys its
// first, and neither checks that there is one.
template <class T>
bool HasKeys(const std::string& clip, const std::vector<Keyframe<T>>& keys) {
    if (keys.empty()) {
        Debug::LogError("Clip " + clip + ": a track without keys is ignored");
        return false;
    }
    return true;
}

} // namespace

AnimationClip::AnimationClip(std::string name) : _name(std::move(name)) {}

AnimationClip::~AnimationClip() = default;

float AnimationClip::Length() const {
    // Zero counts as a set length; only a negative value means that the keys decide.
    if (_length >= 0.0F) {
        return _length;
    }
    // Worked out again on each call, so tracks added later count: ends at 0.4 and 1.2 give 1.2,
    // and a clip without tracks gives 0.
    float length = 0.0F;
    for (const auto& track : _tracks) {
        length = std::max(length, track->EndTime());
    }
    return length;
}

AnimationClip& AnimationClip::SetLength(float seconds) {
    // Clamped because a negative value would switch back to the length of the keys: SetLength(-2)
    // makes a clip of length 0.
    _length = std::max(0.0F, seconds);
    return *this;
}

AnimationClip& AnimationClip::SetLooping(bool looping) {
    _looping = looping;
    return *this;
}

AnimationClip& AnimationClip::AddLocalPosition(std::string path, std::vector<Keyframe<Vector3>> keys) {
    // The check only reads the keys and finishes before they are moved into the track. When it
    // fails, the clip comes back unchanged and the chain goes on.
    return HasKeys(_name, keys) ? AddTrack(std::make_unique<TransformTrack>(
                                      std::move(path), TransformProperty::LocalPosition, std::move(keys)))
                                : *this;
}

AnimationClip& AnimationClip::AddLocalEulerAngles(std::string path, std::vector<Keyframe<Vector3>> keys) {
    return HasKeys(_name, keys) ? AddTrack(std::make_unique<TransformTrack>(
                                      std::move(path), TransformProperty::LocalEulerAngles, std::move(keys)))
                                : *this;
}

AnimationClip& AnimationClip::AddLocalScale(std::string path, std::vector<Keyframe<Vector3>> keys) {
    return HasKeys(_name, keys) ? AddTrack(std::make_unique<TransformTrack>(
                                      std::move(path), TransformProperty::LocalScale, std::move(keys)))
                                : *this;
}

AnimationClip& AnimationClip::AddColor(std::function<void(const Color&)> setter,
                                       std::vector<Keyframe<Color>> keys, const Trackable* target) {
    return HasKeys(_name, keys) ? AddTrack(std::make_unique<SetterTrack<Color>>(
                                      std::move(setter), std::move(keys), false, target))
                                : *this;
}

AnimationClip& AnimationClip::AddSprite(std::function<void(const std::string&)> setter,
                                        std::vector<Keyframe<std::string>> keys, const Trackable* target) {
    // True makes the track step: a name stays until the time of the next key is reached.
    return HasKeys(_name, keys) ? AddTrack(std::make_unique<SetterTrack<std::string>>(
                                      std::move(setter), std::move(keys), true, target))
                                : *this;
}

AnimationClip& AnimationClip::AddFloat(std::function<void(const float&)> setter,
                                       std::vector<Keyframe<float>> keys, const Trackable* target) {
    return HasKeys(_name, keys) ? AddTrack(std::make_unique<SetterTrack<float>>(
                                      std::move(setter), std::move(keys), false, target))
                                : *this;
}

// A time outside a track's keys shows its nearest end key, so a short track holds its last value
// while longer ones go on.
void AnimationClip::Sample(Transform& root, float time) const {
    for (const auto& track : _tracks) {
        track->Apply(root, time);
    }
}

AnimationClip& AnimationClip::AddTrack(std::unique_ptr<AnimationTrack> track) {
    _tracks.push_back(std::move(track));
    return *this;
}

} // namespace Engine
