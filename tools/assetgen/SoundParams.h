#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace AssetGen {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// Attack, decay and release in seconds; sustain is the level held until the note ends (0..1).
struct EnvelopeParams {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 1.0;
    double release = 0.05;
};

enum class FilterType { None, LowPass, HighPass, BandPass };

// The cutoff glides from cutoff to to over the note's sounding time (exponentially, as the ear hears it).
struct FilterParams {
    FilterType type = FilterType::None;
    double cutoff = 1000.0;
    double to = 1000.0;
    double q = 0.707;
};

// The pitch glides by semitones over time seconds from the note's start, then holds.
struct BendParams {
    double semitones = 0.0;
    double time = 0.0;
    bool linearInHertz = false;
};

struct VibratoParams {
    double rate = 0.0;  // Hz
    double cents = 0.0; // depth either way
};

// Several detuned copies of each note, spread evenly over ±cents: the width of a pad.
struct UnisonParams {
    int count = 1;
    double cents = 0.0;
};

struct NoteParams {
    double at = 0.0;     // start, seconds
    double length = 0.0; // until the release begins
    double frequency = 440.0;
    double gain = 1.0;
};

struct LayerParams {
    Wave wave = Wave::Sine;
    double duty = 0.5; // square only
    double gain = 1.0;
    std::uint32_t seed = 1; // noise and scattered notes
    EnvelopeParams envelope;
    FilterParams filter;
    BendParams bend;
    VibratoParams vibrato;
    UnisonParams unison;
    std::vector<NoteParams> notes; // every note of the layer, chords and repeats spelled out
};

struct EchoParams {
    double delay = 0.0; // seconds; 0: no echo
    double feedback = 0.0;
    double mix = 0.0;
};

// One sound: layers of notes mixed, echoed and scaled to a peak level.
struct SoundParams {
    int sampleRate = 22050;
    std::optional<double> length; // seconds; one-shots default to where the last tail dies away
    bool loop = false;            // tails wrap round to the start, so that the file loops without a seam
    double peak = 0.9;
    EchoParams echo;
    std::vector<LayerParams> layers;
};

} // namespace AssetGen
