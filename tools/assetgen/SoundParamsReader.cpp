/*
 * Turns a parsed JSON document into checked SoundParams, or into one message naming the first bad
 * field. ReadSound walks down from the file to its layers, and each nested object gets its own
 * reader, which wraps it in a Fields that checks names, types and ranges. A failed check throws
 * ParamsError through all the readers up to Read, which turns it into the error result. ReadLayer
 * flattens chords, arpeggios, scatters and repeats into plain timed notes, so the synthesizer
 * needs to know nothing of those forms.
 */
#include "tools/assetgen/SoundParamsReader.h"

#include "tools/assetgen/NoiseSource.h"
#include "tools/assetgen/NoteName.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string_view>

namespace AssetGen {

namespace {

using nlohmann::json;

constexpr int MinSampleRate = 8000;
constexpr int MaxSampleRate = 48000;
constexpr int MaxUnison = 8;
// Counted after repeats and chords are spelled out: 1000 repeats of 7 three-tone chords make 21000
// notes and are refused.
constexpr int MaxNotes = 20000;

// Read catches this type alone, so any other exception, such as one from the JSON library, passes
// through to the caller.
class ParamsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One JSON object being read: the names it may have, its place in the file for errors.
class Fields {
public:
    // The names are checked here, before any value is read, so a typo is reported ahead of a bad
    // value in the same object. The allowed list is not kept after the constructor.
    Fields(const json& value, std::string path, std::initializer_list<std::string_view> allowed)
        : _value(value), _path(std::move(path)) {
        // This has to come before the loop, because items() also walks arrays and would report an
        // index as an unknown field.
        if (!value.is_object()) {
            Fail("", "must be an object");
        }
        for (const auto& [name, item] : value.items()) {
            if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
                Fail(name, "is not a known field");
            }
        }
    }

    // A field set to null counts as present, so it fails its type check and does not fall back to
    // the default.
    [[nodiscard]] bool Has(std::string_view name) const { return _value.contains(name); }
    [[nodiscard]] const json& At(std::string_view name) const { return _value.at(name); }
    // Joins with a dot below the top level: "layers[1]" and "envelope" give "layers[1].envelope".
    // The top level has an empty path, so its fields stand alone.
    [[nodiscard]] std::string PathOf(std::string_view name) const {
        return _path.empty() ? std::string(name) : _path + "." + std::string(name);
    }

    // An empty name blames the object itself; at the top level, where the path is empty too, the
    // message says "the file".
    [[noreturn]] void Fail(std::string_view name, std::string_view why) const {
        const std::string where = name.empty() ? _path : PathOf(name);
        throw ParamsError((where.empty() ? std::string("the file") : where) + ": " + std::string(why));
    }

    // The range applies to a value from the file; the fallback is returned unchecked, so callers
    // must pass one that suits them.
    double Number(std::string_view name, double fallback, double min, double max) const {
        if (!Has(name)) {
            return fallback;
        }
        const json& item = At(name);
        if (!item.is_number()) {
            Fail(name, "must be a number");
        }
        const double value = item.get<double>();
        // Written as a negated range so that NaN, which fails both comparisons, is refused as
        // well.
        if (!(value >= min && value <= max)) {
            Fail(name, "must be between " + Text(min) + " and " + Text(max));
        }
        return value;
    }

    double RequiredNumber(std::string_view name, double min, double max) const {
        if (!Has(name)) {
            Fail(name, "is missing");
        }
        // The 0.0 is never returned, since the field is known to be present by now.
        return Number(name, 0.0, min, max);
    }

    int Integer(std::string_view name, int fallback, int min, int max) const {
        if (!Has(name)) {
            return fallback;
        }
        const json& item = At(name);
        // A number written with a fraction, even 3.0, is parsed as floating point and refused
        // here.
        if (!item.is_number_integer()) {
            Fail(name, "must be a whole number");
        }
        // Taken as long long so that the range is tested before narrowing: 3000000000 is refused,
        // not wrapped into an int.
        const auto value = item.get<long long>();
        if (value < min || value > max) {
            Fail(name, "must be between " + std::to_string(min) + " and " + std::to_string(max));
        }
        return static_cast<int>(value);
    }

    bool Boolean(std::string_view name, bool fallback) const {
        if (!Has(name)) {
            return fallback;
        }
        if (!At(name).is_boolean()) {
            Fail(name, "must be true or false");
        }
        return At(name).get<bool>();
    }

    // Looks the text up in a map from spelling to value. A value that is not a string takes the
    // same path as an unknown word, and the message lists the spellings in the map's alphabetical
    // order.
    template <class E>
    E Choice(std::string_view name, E fallback, const std::map<std::string, E, std::less<>>& choices) const {
        if (!Has(name)) {
            return fallback;
        }
        const json& item = At(name);
        const auto found = item.is_string() ? choices.find(item.get<std::string>()) : choices.end();
        if (found == choices.end()) {
            std::string names;
            for (const auto& [choice, value] : choices) {
                names += (names.empty() ? "" : ", ") + choice;
            }
            Fail(name, "must be one of " + names);
        }
        return found->second;
    }

private:
    // Shortens a limit for messages: 0.01 prints as "0.010000" and becomes "0.01"; 30 prints as
    // "30.000000", becomes "30." and then "30". The decimal point stops the trimming before it
    // reaches the zeros of the whole part.
    static std::string Text(double value) {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
        return text;
    }

    // A reference, not a copy: the JSON value must outlive this object.
    const json& _value;
    std::string _path;
};

std::string Indexed(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

// The range check covers frequencies given in Hz; a note name is taken as NoteName converts it. A
// string that is no note name falls through to the same error as a wrong type.
double ReadFrequency(const json& item, const std::string& path) {
    if (item.is_number()) {
        const double hertz = item.get<double>();
        if (!(hertz >= 10.0 && hertz <= 20000.0)) {
            throw ParamsError(path + ": a frequency must be between 10 and 20000 Hz");
        }
        return hertz;
    }
    if (item.is_string()) {
        if (const auto hertz = NoteName::Frequency(item.get<std::string>())) {
            return *hertz;
        }
    }
    throw ParamsError(path + ": must be a note name such as \"C#5\" or a frequency in Hz");
}

// A pitch, or a chord of them.
std::vector<double> ReadPitch(const json& item, const std::string& path) {
    if (!item.is_array()) {
        return {ReadFrequency(item, path)};
    }
    // ReadScatter also relies on this check: with no pitches, its pitches.size() - 1 would wrap
    // round to a huge index.
    if (item.empty()) {
        throw ParamsError(path + ": a chord needs at least one pitch");
    }
    std::vector<double> chord;
    for (std::size_t i = 0; i < item.size(); ++i) {
        chord.push_back(ReadFrequency(item[i], Indexed(path, i)));
    }
    return chord;
}

EnvelopeParams ReadEnvelope(const json& value, const std::string& path) {
    const Fields fields(value, path, {"attack", "decay", "sustain", "release"});
    EnvelopeParams envelope;
    // The member's initial value serves as the fallback, so the defaults are kept in one place,
    // the struct.
    envelope.attack = fields.Number("attack", envelope.attack, 0.0, 30.0);
    envelope.decay = fields.Number("decay", envelope.decay, 0.0, 30.0);
    envelope.sustain = fields.Number("sustain", envelope.sustain, 0.0, 1.0);
    envelope.release = fields.Number("release", envelope.release, 0.0, 30.0);
    return envelope;
}

FilterParams ReadFilter(const json& value, const std::string& path) {
    const Fields fields(value, path, {"type", "cutoff", "to", "q"});
    FilterParams filter;
    // A filter object without a type is a low-pass. FilterType::None has no spelling; a layer gets
    // it by leaving the filter out.
    filter.type = fields.Choice<FilterType>("type", FilterType::LowPass,
                                            {{"lowpass", FilterType::LowPass},
                                             {"highpass", FilterType::HighPass},
                                             {"bandpass", FilterType::BandPass}});
    // The lower limit also keeps RenderNote's division of to by cutoff away from zero.
    filter.cutoff = fields.RequiredNumber("cutoff", 20.0, 20000.0);
    // Falling back to the cutoff just read makes the sweep ratio 1, so the filter stays still; the
    // cutoff must therefore be read first.
    filter.to = fields.Number("to", filter.cutoff, 20.0, 20000.0);
    filter.q = fields.Number("q", filter.q, 0.1, 20.0);
    return filter;
}

BendParams ReadBend(const json& value, const std::string& path) {
    const Fields fields(value, path, {"semitones", "time", "curve"});
    BendParams bend;
    bend.semitones = fields.RequiredNumber("semitones", -48.0, 48.0);
    bend.time = fields.RequiredNumber("time", 0.001, 30.0);
    bend.linearInHertz = fields.Choice<bool>("curve", false, {{"exponential", false}, {"linear", true}});
    return bend;
}

VibratoParams ReadVibrato(const json& value, const std::string& path) {
    const Fields fields(value, path, {"rate", "cents"});
    // Braces evaluate from left to right, so when both fields are missing the error names "rate".
    return {fields.RequiredNumber("rate", 0.01, 40.0), fields.RequiredNumber("cents", 0.0, 1200.0)};
}

UnisonParams ReadUnison(const json& value, const std::string& path) {
    const Fields fields(value, path, {"count", "cents"});
    return {fields.Integer("count", 1, 1, MaxUnison), fields.Number("cents", 0.0, 0.0, 100.0)};
}

EchoParams ReadEcho(const json& value, const std::string& path) {
    const Fields fields(value, path, {"delay", "feedback", "mix"});
    EchoParams echo;
    echo.delay = fields.RequiredNumber("delay", 0.01, 2.0);
    echo.feedback = fields.Number("feedback", 0.0, 0.0, 0.9);
    echo.mix = fields.Number("mix", 0.5, 0.0, 1.0);
    return echo;
}

// A note before its chord is spread out: all the pitches that start together (or arpeggiated).
struct ChordNote {
    // Counted from the start of the layer's pattern; ReadLayer adds the layer's "at" and the
    // repeat's shift.
    double at;
    double length;
    std::vector<double> pitches;
    double gain;
};

ChordNote ReadNote(const json& value, const std::string& path) {
    const Fields fields(value, path, {"at", "length", "pitch", "gain"});
    // Must come before At, which throws the JSON library's own exception for a missing name, and
    // Read does not catch that.
    if (!fields.Has("pitch")) {
        fields.Fail("pitch", "is missing");
    }
    return {fields.Number("at", 0.0, 0.0, 600.0), fields.RequiredNumber("length", 0.0, 600.0),
            ReadPitch(fields.At("pitch"), fields.PathOf("pitch")), fields.Number("gain", 1.0, 0.0, 10.0)};
}

// Notes at random moments between from and to, bunched towards the start when thinning is above 1 (the way a
// heap settles), each a random choice of the pitches, nudged by up to pitchJitter semitones.
std::vector<ChordNote> ReadScatter(const json& value, const std::string& path, std::uint32_t seed) {
    const Fields fields(
        value, path, {"count", "from", "to", "length", "pitches", "pitchJitter", "gainJitter", "thinning"});
    const int count = fields.Integer("count", 8, 1, 500);
    const double from = fields.Number("from", 0.0, 0.0, 600.0);
    // The lower limit is from, so a span given in the file is never negative. Without "to" the
    // notes spread over one second: from 2 they fall between 2 and 3.
    const double to = fields.Number("to", from + 1.0, from, 600.0);
    const double length = fields.RequiredNumber("length", 0.0, 60.0);
    if (!fields.Has("pitches")) {
        fields.Fail("pitches", "is missing");
    }
    // Read like a chord, but here the list is a pool from which each scattered note takes one
    // pitch.
    const std::vector<double> pitches = ReadPitch(fields.At("pitches"), fields.PathOf("pitches"));
    const double pitchJitter = fields.Number("pitchJitter", 0.0, 0.0, 24.0);
    const double gainJitter = fields.Number("gainJitter", 0.0, 0.0, 1.0);
    const double thinning = fields.Number("thinning", 1.0, 0.1, 10.0);
    // Seeded from the layer's seed alone, in unsigned arithmetic that may wrap without harm.
    NoiseSource random(seed * 7919U + 17U);
    std::vector<ChordNote> notes;
    // Every note takes four draws in a fixed order: time, pitch, pitch jitter, gain. They are
    // taken even when a jitter is 0, so switching jitter on leaves times and pitches picked as
    // before; reordering the draws would change every scattered sound.
    for (int i = 0; i < count; ++i) {
        // Raising a draw of 0..1 to a power above 1 pulls it towards 0: between 0 and 10 s a draw
        // of 0.5 lands at 5 s with thinning 1, but at 2.5 s with thinning 2.
        const double at = from + (to - from) * std::pow(random.NextUnit(), thinning);
        const auto pick = static_cast<std::size_t>(random.NextUnit() * static_cast<double>(pitches.size()));
        // The min keeps the index in range should the product reach the size itself. A jitter of
        // 12 and a signed draw of 0.5 raise the pitch by 6 semitones, a factor of about 1.41.
        const double pitch = pitches[std::min(pick, pitches.size() - 1)] *
                             std::pow(2.0, pitchJitter * random.NextSigned() / 12.0);
        // Jitter can only make a note quieter: 0.3 gives gains from 0.7 to 1.
        const double gain = 1.0 - gainJitter * random.NextUnit();
        notes.push_back({at, length, {pitch}, gain});
    }
    // The draws come in no order of time. The sorted order is also the order in which RenderNote
    // draws phases for these notes.
    std::sort(notes.begin(), notes.end(), [](const ChordNote& a, const ChordNote& b) { return a.at < b.at; });
    return notes;
}

// Reads the sound settings first, then collects chords from exactly one source, and last expands
// them into layer.notes.
LayerParams ReadLayer(const json& value, const std::string& path, std::size_t index) {
    const Fields fields(value, path,
                        {"name", "wave", "duty", "gain", "seed", "envelope", "filter", "bend", "vibrato",
                         "unison", "notes", "pitch", "length", "scatter", "arpeggio", "at", "repeat"});
    LayerParams layer;
    layer.wave = fields.Choice<Wave>("wave", Wave::Sine,
                                     {{"sine", Wave::Sine},
                                      {"triangle", Wave::Triangle},
                                      {"square", Wave::Square},
                                      {"saw", Wave::Saw},
                                      {"noise", Wave::Noise}});
    layer.duty = fields.Number("duty", layer.duty, 0.05, 0.95);
    layer.gain = fields.Number("gain", layer.gain, 0.0, 10.0);
    // Without a seed the layer's position gives one, 1 for the first layer and 2 for the second,
    // so that layers do not share their noise. The upper limit fits both int and uint32_t.
    layer.seed = static_cast<std::uint32_t>(fields.Integer("seed", static_cast<int>(index) + 1, 1, 1 << 30));
    if (fields.Has("envelope")) {
        layer.envelope = ReadEnvelope(fields.At("envelope"), fields.PathOf("envelope"));
    }
    if (fields.Has("filter")) {
        layer.filter = ReadFilter(fields.At("filter"), fields.PathOf("filter"));
    }
    if (fields.Has("bend")) {
        layer.bend = ReadBend(fields.At("bend"), fields.PathOf("bend"));
    }
    if (fields.Has("vibrato")) {
        layer.vibrato = ReadVibrato(fields.At("vibrato"), fields.PathOf("vibrato"));
    }
    if (fields.Has("unison")) {
        layer.unison = ReadUnison(fields.At("unison"), fields.PathOf("unison"));
    }

    // The three forms exclude each other, so a layer with two of them is refused and neither is
    // silently ignored.
    const int sources =
        (fields.Has("notes") ? 1 : 0) + (fields.Has("pitch") ? 1 : 0) + (fields.Has("scatter") ? 1 : 0);
    if (sources != 1) {
        fields.Fail("", "needs exactly one of \"notes\", \"pitch\" (with \"length\") or \"scatter\"");
    }
    std::vector<ChordNote> chords;
    if (fields.Has("notes")) {
        const json& notes = fields.At("notes");
        if (!notes.is_array() || notes.empty()) {
            fields.Fail("notes", "must be a list of notes");
        }
        for (std::size_t i = 0; i < notes.size(); ++i) {
            chords.push_back(ReadNote(notes[i], Indexed(fields.PathOf("notes"), i)));
        }
    } else if (fields.Has("pitch")) {
        // The short form is a single chord at the layer's start with gain 1; the layer's own gain
        // and "at" still apply.
        chords.push_back({0.0, fields.RequiredNumber("length", 0.0, 600.0),
                          ReadPitch(fields.At("pitch"), fields.PathOf("pitch")), 1.0});
    } else {
        // Needs layer.seed, so the seed has to be read before the notes.
        chords = ReadScatter(fields.At("scatter"), fields.PathOf("scatter"), layer.seed);
    }
    if (fields.Has("length") && !fields.Has("pitch")) {
        fields.Fail("length", "belongs with \"pitch\"; notes carry their own");
    }

    const double arpeggio = fields.Number("arpeggio", 0.0, 0.0, 10.0);
    const double offset = fields.Number("at", 0.0, 0.0, 600.0);
    // These defaults make one pass with no shift when "repeat" is absent.
    int repeats = 1;
    double every = 0.0;
    if (fields.Has("repeat")) {
        const Fields repeat(fields.At("repeat"), fields.PathOf("repeat"), {"count", "every"});
        repeats = repeat.Integer("count", 1, 1, 1000);
        every = repeat.RequiredNumber("every", 0.001, 600.0);
    }
    // With "at" 1, "every" 2 and "arpeggio" 0.1, the third tone of a chord at 0.5 starts in the
    // second pass at 1 + 2 + 0.5 + 0.2 = 3.7 s. Each tone keeps the chord's full length, so late
    // tones also end later.
    for (int r = 0; r < repeats; ++r) {
        for (const ChordNote& chord : chords) {
            for (std::size_t k = 0; k < chord.pitches.size(); ++k) {
                layer.notes.push_back({offset + r * every + chord.at + static_cast<double>(k) * arpeggio,
                                       chord.length, chord.pitches[k], chord.gain});
            }
        }
    }
    if (layer.notes.size() > MaxNotes) {
        fields.Fail("", "has more than " + std::to_string(MaxNotes) + " notes");
    }
    return layer;
}

SoundParams ReadSound(const json& document) {
    const Fields fields(document, "",
                        {"description", "sampleRate", "length", "loop", "peak", "echo", "layers"});
    SoundParams params;
    params.sampleRate = fields.Integer("sampleRate", params.sampleRate, MinSampleRate, MaxSampleRate);
    params.loop = fields.Boolean("loop", false);
    // A one-shot without a length leaves the optional empty, which tells the synthesizer to work
    // the length out and trim the end.
    if (fields.Has("length")) {
        params.length = fields.Number("length", 1.0, 0.01, 600.0);
    } else if (params.loop) {
        fields.Fail("length", "is needed for a loop: it is the loop's period");
    }
    params.peak = fields.Number("peak", params.peak, 0.01, 1.0);
    if (fields.Has("echo")) {
        params.echo = ReadEcho(fields.At("echo"), "echo");
        // Compares with the length, so that must be read first. A delay equal to the loop is
        // refused too.
        if (params.loop && params.length && params.echo.delay >= *params.length) {
            fields.Fail("echo", "the delay must be shorter than the loop");
        }
    }
    // The order matters: At may run only once Has has succeeded.
    if (!fields.Has("layers") || !fields.At("layers").is_array() || fields.At("layers").empty()) {
        fields.Fail("layers", "must be a list of at least one layer");
    }
    const json& layers = fields.At("layers");
    for (std::size_t i = 0; i < layers.size(); ++i) {
        params.layers.push_back(ReadLayer(layers[i], Indexed("layers", i), i));
    }
    return params;
}

} // namespace

// Reports one error per call, the first one met, as the throw abandons the rest of the document.
tl::expected<SoundParams, std::string> SoundParamsReader::Read(const json& document) {
    try {
        return ReadSound(document);
    } catch (const ParamsError& error) {
        return tl::make_unexpected(std::string(error.what()));
    }
}

} // namespace AssetGen
