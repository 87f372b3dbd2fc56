#include "tools/assetgen/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace AssetGen {

namespace {

// The correction that rounds off a jump of the naive waveform at phase 0, t being the phase and dt the step.
double PolyBlep(double t, double dt) {
    if (t < dt) {
        const double x = t / dt;
        return x + x - x * x - 1.0;
    }
    if (t > 1.0 - dt) {
        const double x = (t - 1.0) / dt;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

// A triangle summed from its odd harmonics below the Nyquist frequency: the naive shape's corners fold
// audible mirror tones back down when the pitch glides.
double BandLimitedTriangle(double phase, double dt) {
    constexpr int MostHarmonics = 63;
    const double angle = 2.0 * std::numbers::pi * phase;
    // sin((k + 2) x) = 2 cos(2x) sin(k x) - sin((k - 2) x) walks the odd harmonics without calling sin again.
    const double step = 2.0 * std::cos(2.0 * angle);
    double previous = -std::sin(angle); // sin(-x)
    double current = std::sin(angle);
    double sum = 0.0;
    double sign = 1.0;
    for (int k = 1; k <= MostHarmonics && k * dt < 0.5; k += 2) {
        sum += sign * current / (k * k);
        const double next = step * current - previous;
        previous = current;
        current = next;
        sign = -sign;
    }
    return sum * 8.0 / (std::numbers::pi * std::numbers::pi);
}

double Wrap(double phase) {
    return phase - std::floor(phase);
}

} // namespace

Oscillator::Oscillator(Wave wave, double duty, double phase, std::uint32_t seed)
    : _wave(wave), _duty(std::clamp(duty, 0.05, 0.95)), _phase(Wrap(phase)), _noise(seed) {}

double Oscillator::Next(double frequency, double sampleRate) {
    const double dt = std::clamp(frequency / sampleRate, 0.0, 0.5);
    double value = 0.0;
    switch (_wave) {
    case Wave::Sine:
        value = std::sin(2.0 * std::numbers::pi * _phase);
        break;
    case Wave::Triangle:
        value = BandLimitedTriangle(_phase, dt);
        break;
    case Wave::Saw:
        value = 2.0 * _phase - 1.0 - PolyBlep(_phase, dt);
        break;
    case Wave::Square:
        value =
            (_phase < _duty ? 1.0 : -1.0) + PolyBlep(_phase, dt) - PolyBlep(Wrap(_phase - _duty + 1.0), dt);
        break;
    case Wave::Noise:
        value = _noise.NextSigned();
        break;
    }
    _phase = Wrap(_phase + dt);
    return value;
}

} // namespace AssetGen
