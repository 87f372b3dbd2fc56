#pragma once

#include "tools/assetgen/SoundParams.h"

namespace AssetGen {

// The loudness of one note over time: a linear attack, an exponential-looking decay to the sustain level,
// held until the gate closes, then a release that reaches silence exactly, so that no note ends in a click.
class Envelope {
public:
    // Below these a note starts or stops with an audible click.
    static constexpr double MinAttack = 0.001;
    static constexpr double MinRelease = 0.005;

    Envelope(const EnvelopeParams& params, double gate);

    // Seconds from the start until silence.
    [[nodiscard]] double Duration() const { return _gate + _release; }
    [[nodiscard]] double Level(double time) const;

private:
    [[nodiscard]] double Held(double time) const;

    double _attack;
    double _decay;
    double _sustain;
    double _release;
    double _gate;
};

} // namespace AssetGen
