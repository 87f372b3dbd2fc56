/*
 * Filters a signal sample by sample. SetCutoff turns a frequency into coefficients, which Process
 * applies to two state values carried between samples; unless the type is None, SetCutoff must
 * come first, as the coefficients start at zero.
 */
#include "tools/assetgen/StateVariableFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace AssetGen {

StateVariableFilter::StateVariableFilter(FilterType type, double q, double sampleRate)
    : _type(type), _k(1.0 / std::max(q, 0.1)), _sampleRate(sampleRate) {}

void StateVariableFilter::SetCutoff(double frequency) {
    // The tangent below grows without bound towards half the sample rate; at 22050 Hz the cutoff
    // stops at 9922.5 Hz.
    const double cutoff = std::clamp(frequency, 10.0, 0.45 * _sampleRate);
    if (cutoff == _cutoff) {
        return;
    }
    _cutoff = cutoff;
    const double g = std::tan(std::numbers::pi * cutoff / _sampleRate);
    _a1 = 1.0 / (1.0 + g * (g + _k));
    _a2 = g * _a1;
    _a3 = g * _a2;
}

double StateVariableFilter::Process(double input) {
    if (_type == FilterType::None) {
        return input;
    }
    const double v3 = input - _ic2;
    const double v1 = _a1 * _ic1 + _a2 * v3;
    const double v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
    _ic1 = 2.0 * v1 - _ic1;
    _ic2 = 2.0 * v2 - _ic2;
    switch (_type) {
    case FilterType::LowPass:
        return v2;
    case FilterType::HighPass:
        return input - _k * v1 - v2;
    case FilterType::BandPass:
        return _k * v1;
    case FilterType::None:
        break;
    }
    return input;
}

} // namespace AssetGen
