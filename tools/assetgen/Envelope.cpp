/*
 * Computes a note's level at a given time: attack, decay and sustain while the gate is open, then
 * a release from the level reached there.
 */
#include "tools/assetgen/Envelope.h"

#include <algorithm>
#include <cmath>

namespace AssetGen {

namespace {

// Falls from 1 at x = 0 to exactly 0 at x = 1, steeply at first, as struck and plucked sounds do.
double Fall(double x) {
    constexpr double Steepness = 5.0;
    const double floor = std::exp(-Steepness);
    // Taking off exp(-5), about 0.0067, and rescaling makes the end exactly 0.
    return (std::exp(-Steepness * x) - floor) / (1.0 - floor);
}

} // namespace

// The minimums also keep the divisions by attack and release away from zero.
Envelope::Envelope(const EnvelopeParams& params, double gate)
    : _attack(std::max(params.attack, MinAttack)), _decay(std::max(params.decay, 0.0)),
      _sustain(std::clamp(params.sustain, 0.0, 1.0)), _release(std::max(params.release, MinRelease)),
      _gate(std::max(gate, 0.0)) {}

double Envelope::Held(double time) const {
    if (time < _attack) {
        return time / _attack;
    }
    const double intoDecay = time - _attack;
    if (_decay <= 0.0 || intoDecay >= _decay) {
        return _sustain;
    }
    return _sustain + (1.0 - _sustain) * Fall(intoDecay / _decay);
}

double Envelope::Level(double time) const {
    if (time < 0.0) {
        return 0.0;
    }
    if (time < _gate) {
        return Held(time);
    }
    const double intoRelease = (time - _gate) / _release;
    // A gate closing mid-attack causes no jump: attack 0.1 and gate 0.05 release from 0.5.
    return intoRelease >= 1.0 ? 0.0 : Held(_gate) * Fall(intoRelease);
}

} // namespace AssetGen
