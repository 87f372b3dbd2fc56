#pragma once

#include "tools/assetgen/SoundParams.h"

namespace AssetGen {

// A two-pole state-variable filter in the trapezoidal form, which stays stable while its cutoff moves
// every sample (sweeps). The band-pass output is scaled to unity gain at its centre.
class StateVariableFilter {
public:
    StateVariableFilter(FilterType type, double q, double sampleRate);

    void SetCutoff(double frequency);
    double Process(double input);

private:
    FilterType _type;
    double _k;
    double _sampleRate;
    double _cutoff = -1.0;
    double _a1 = 0.0;
    double _a2 = 0.0;
    double _a3 = 0.0;
    double _ic1 = 0.0;
    double _ic2 = 0.0;
};

} // namespace AssetGen
