/*
 * Turns the packaged JSON text into a list of sounds and answers lookups by name. LoadAsync
 * fetches the text and hands it to FromJson, which builds the entries one by one through ReadSound
 * and ReadFactor. Parsing reports errors as values, and LoadAsync turns them into exceptions. Clip
 * lengths come from a separate map that Setup fills, so Setup has to run before lengths are asked
 * for.
 */
#include "game/Services/AudioService/SoundLibrary.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace Services::AudioService {

namespace {

using nlohmann::json;

// A missing field means the neutral factor 1, but one that is present must be a number: null,
// "0.5" in quotes or -1 is an error, while 0 is accepted.
tl::expected<float, std::string> ReadFactor(const json& entry, std::string_view field,
                                            std::string_view sound) {
    if (!entry.contains(field)) {
        return 1.0F;
    }
    const json& value = entry.at(field);
    if (!value.is_number() || value.get<double>() < 0.0) {
        return tl::make_unexpected(std::string(sound) + ": \"" + std::string(field) +
                                   "\" must be a number of 0 or more");
    }
    return value.get<float>();
}

tl::expected<Sound, std::string> ReadSound(const json& entry, std::size_t index) {
    const std::string where = "sounds[" + std::to_string(index) + "]";
    if (!entry.is_object()) {
        return tl::make_unexpected(where + " is not an object");
    }
    // The type is checked before get, which would throw on a name that is not a string.
    const auto nameField = entry.find("name");
    const auto name = nameField != entry.end() && nameField->is_string()
                          ? ParseSoundName(nameField->get<std::string>())
                          : std::nullopt;
    if (!name) {
        return tl::make_unexpected(where + ": \"name\" must be the name of a sound");
    }
    const auto clipField = entry.find("clip");
    if (clipField == entry.end() || !clipField->is_string()) {
        return tl::make_unexpected(ToString(*name) + ": \"clip\" must be a resource path");
    }
    Sound sound;
    sound.name = *name;
    const auto volume = ReadFactor(entry, "volume", ToString(*name));
    const auto pitch = ReadFactor(entry, "pitch", ToString(*name));
    // Both factors are read first; when both are bad, only the volume's error is reported.
    if (!volume || !pitch) {
        return tl::make_unexpected(!volume ? volume.error() : pitch.error());
    }
    sound.volume = *volume;
    sound.pitch = *pitch;
    // A failed load does not fail the entry, unlike the malformed fields above, so one bad clip
    // does not cost the game its other sounds.
    auto clip = Engine::AudioClip::Load(clipField->get<std::string>());
    if (clip) {
        sound.clip = std::move(*clip);
    } else {
        Engine::Debug::LogError("Sound " + ToString(*name) + " has no clip: " + clip.error());
    }
    return sound;
}

} // namespace

tl::expected<std::shared_ptr<SoundLibrary>, std::string> SoundLibrary::FromJson(std::string_view text) {
    // With exceptions switched off, a syntax error comes back as a discarded value, tested next.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        return tl::make_unexpected(std::string("not valid JSON"));
    }
    // A document that is not an object gets end() here, so the one test below covers both it and a
    // missing list.
    const auto list = document.is_object() ? document.find("sounds") : document.end();
    if (list == document.end() || !list->is_array()) {
        return tl::make_unexpected(std::string("there is no list \"sounds\""));
    }
    std::vector<Sound> sounds;
    for (std::size_t i = 0; i < list->size(); ++i) {
        auto sound = ReadSound((*list)[i], i);
        if (!sound) {
            // The first bad entry rejects the whole library.
            return tl::make_unexpected(sound.error());
        }
        sounds.push_back(std::move(*sound));
    }
    return std::make_shared<SoundLibrary>(std::move(sounds));
}

Engine::Task<std::shared_ptr<SoundLibrary>> SoundLibrary::LoadAsync(std::string path) {
    const auto text = co_await Engine::Resources::LoadAsync<Engine::TextAsset>(path);
    if (!text) {
        throw std::runtime_error("The sound library " + path + " is missing");
    }
    auto library = FromJson(text->Text());
    if (!library) {
        throw std::runtime_error("The sound library " + path + " is damaged: " + library.error());
    }
    co_return std::move(*library);
}

void SoundLibrary::Setup() {
    // Clearing first lets Setup run again without its own earlier entries counting as duplicates.
    audioClipsLength.clear();
    for (const Sound& sound : _sounds) {
        const float length = sound.clip ? sound.clip->Length() : 0.0F;
        if (!audioClipsLength.emplace(sound.name, length).second) {
            throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                        ToString(sound.name));
        }
    }
}

const Sound* SoundLibrary::GetSound(SoundName name) const {
    for (const Sound& sound : _sounds) {
        if (sound.name == name) {
            // Points into _sounds, so it must not outlive the library.
            return &sound;
        }
    }
    return nullptr;
}

float SoundLibrary::GetAudiClipLength(SoundName name) const {
    const auto found = audioClipsLength.find(name);
    return found == audioClipsLength.end() ? 0.0F : found->second;
}

} // namespace Services::AudioService
