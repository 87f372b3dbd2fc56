/*
 * Renders notes into one buffer by adding, then treats the buffer as a whole. Every unison copy of
 * a note runs its own oscillator through its own filter, is shaped by the envelope and is summed
 * into the mix. Render then applies the echo, scales to the peak, and trims and fades one-shots,
 * in that order, since each step works on the result of the one before.
 */
#include "tools/assetgen/Synthesizer.h"

#include "tools/assetgen/Echo.h"
#include "tools/assetgen/Envelope.h"
#include "tools/assetgen/NoiseSource.h"
#include "tools/assetgen/Oscillator.h"
#include "tools/assetgen/StateVariableFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace AssetGen {

namespace {

constexpr double Inaudible = 0.001; // -60 dB

// Returns a factor on the frequency. Halfway through a bend of 12 semitones the linear curve gives
// 1.5 and the exponential one about 1.41; after bend.time both hold at 2.
double BendFactor(const BendParams& bend, double time) {
    if (bend.semitones == 0.0 || bend.time <= 0.0) {
        return 1.0;
    }
    const double progress = std::min(time / bend.time, 1.0);
    const double ratio = std::pow(2.0, bend.semitones / 12.0);
    return bend.linearInHertz ? 1.0 + (ratio - 1.0) * progress : std::pow(ratio, progress);
}

double VibratoFactor(const VibratoParams& vibrato, double time) {
    if (vibrato.rate <= 0.0 || vibrato.cents == 0.0) {
        return 1.0;
    }
    // The depth swings in pitch, not in Hz: 100 cents move between about 0.944 and 1.059 times the
    // frequency.
    return std::pow(2.0, vibrato.cents / 1200.0 * std::sin(2.0 * std::numbers::pi * vibrato.rate * time));
}

double CentsFactor(double cents) {
    return std::pow(2.0, cents / 1200.0);
}

// Adds one note of a layer into the mix; around a loop, what runs past the end continues at the start.
void RenderNote(const LayerParams& layer, const NoteParams& note, int sampleRate, bool loop,
                NoiseSource& phases, std::vector<double>& mix) {
    const Envelope envelope(layer.envelope, note.length);
    const double duration = envelope.Duration();
    const auto samples = static_cast<std::size_t>(std::ceil(duration * sampleRate));
    const auto start = static_cast<std::size_t>(std::lround(note.at * sampleRate));
    const int copies = std::max(layer.unison.count, 1);
    // Copies add up as uncorrelated sounds do: louder by the square root of their number.
    const double gain = layer.gain * note.gain / std::sqrt(static_cast<double>(copies));
    for (int copy = 0; copy < copies; ++copy) {
        // Spaces the copies evenly over -1..1: three copies get -1, 0 and 1. A single copy is
        // handled apart, as copies - 1 would be a zero divisor.
        const double spread = copies == 1 ? 0.0 : 2.0 * copy / (copies - 1) - 1.0;
        const double detune = CentsFactor(layer.unison.cents * spread);
        // A single copy starts at phase 0, so that its attack is the same on every build; copies start apart
        // so that they do not reinforce each other at the onset.
        const double phase = copies == 1 ? 0.0 : phases.NextUnit();
        // Every copy draws here, whatever its wave, so adding or moving a note changes the draws
        // of the layer's later notes.
        Oscillator oscillator(layer.wave, layer.duty, phase, phases.NextBits());
        StateVariableFilter filter(layer.filter.type, layer.filter.q, sampleRate);
        const double sweep = layer.filter.to / layer.filter.cutoff;
        for (std::size_t i = 0; i < samples; ++i) {
            const std::size_t at = start + i;
            // A one-shot stops at the end of the buffer; in a loop the modulo below wraps the
            // tail, more than once if it is longer than the loop.
            if (!loop && at >= mix.size()) {
                break;
            }
            const double time = static_cast<double>(i) / sampleRate;
            const double frequency =
                note.frequency * detune * BendFactor(layer.bend, time) * VibratoFactor(layer.vibrato, time);
            // Equal times give equal ratios: from 1000 to 4000 Hz the cutoff is at 2000 Hz halfway
            // through the note, release included.
            filter.SetCutoff(layer.filter.cutoff * std::pow(sweep, std::min(time / duration, 1.0)));
            const double value = filter.Process(oscillator.Next(frequency, sampleRate));
            mix[at % mix.size()] += value * envelope.Level(time) * gain;
        }
    }
}

} // namespace

double Synthesizer::NaturalLength(const SoundParams& params) {
    double end = 0.0;
    for (const LayerParams& layer : params.layers) {
        for (const NoteParams& note : layer.notes) {
            end = std::max(end, note.at + Envelope(layer.envelope, note.length).Duration());
        }
    }
    return end + Echo::Tail(params.echo);
}

tl::expected<std::vector<double>, std::string> Synthesizer::Render(const SoundParams& params) {
    const double length = params.length.value_or(NaturalLength(params));
    const auto count = static_cast<std::size_t>(std::lround(length * params.sampleRate));
    if (count == 0) {
        return tl::make_unexpected(std::string("the sound is empty"));
    }
    std::vector<double> mix(count, 0.0);
    for (const LayerParams& layer : params.layers) {
        // One source per layer, so editing one layer leaves the random phases of the others alone.
        NoiseSource phases(layer.seed);
        for (const NoteParams& note : layer.notes) {
            RenderNote(layer, note, params.sampleRate, params.loop, phases, mix);
        }
    }
    Echo::Apply(mix, params.echo, params.sampleRate, params.loop);
    const double peak = std::abs(*std::max_element(
        mix.begin(), mix.end(), [](double a, double b) { return std::abs(a) < std::abs(b); }));
    // A silent mix would otherwise be divided by zero below.
    if (peak <= 0.0) {
        return tl::make_unexpected(std::string("the sound is silent"));
    }
    const double scale = params.peak / peak;
    for (double& sample : mix) {
        sample *= scale;
    }
    if (!params.loop && !params.length) {
        // The computed length allows for the longest tail; what is left at the end below hearing goes.
        const double floor = Inaudible * params.peak;
        // Stops at one sample, so the result is never empty. With a peak of 0.9, samples under
        // 0.0009 are dropped.
        std::size_t end = mix.size();
        while (end > 1 && std::abs(mix[end - 1]) < floor) {
            --end;
        }
        mix.resize(end);
    }
    // Runs after the trim so that the fade sits on the samples that are kept. The last sample is
    // multiplied by 0 and earlier ones by rising factors. A loop is left alone, since a fade would
    // break its seam.
    if (!params.loop) {
        const std::size_t kept = mix.size();
        const auto fade = std::min(kept, static_cast<std::size_t>(EndFade * params.sampleRate));
        for (std::size_t i = 0; i < fade; ++i) {
            mix[kept - 1 - i] *= static_cast<double>(i) / static_cast<double>(fade);
        }
    }
    return mix;
}

} // namespace AssetGen
