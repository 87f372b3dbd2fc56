#pragma once

#include "engine/tasks/Task.h"
#include "game/Services/AudioService/Sound.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tl/expected.hpp>
#include <vector>

namespace Services::AudioService {

// The game's sounds as authored in the packaged library: JSON with a list "sounds" of entries
// { "name": a SoundName, "clip": a resource path such as "Sounds/ButtonClick", "volume", "pitch" }.
class SoundLibrary {
public:
    SoundLibrary() = default;
    explicit SoundLibrary(std::vector<Sound> sounds) : _sounds(std::move(sounds)) {}

    // Reads the library and loads its clips from the running App's resources. A clip that cannot be loaded
    // is logged and its entry kept without one; a malformed library is an error.
    [[nodiscard]] static tl::expected<std::shared_ptr<SoundLibrary>, std::string>
    FromJson(std::string_view text);
    // The library at that resource path, read on a later frame; a missing or malformed one fails the task.
    [[nodiscard]] static Engine::Task<std::shared_ptr<SoundLibrary>> LoadAsync(std::string path);

    // Notes every sound's clip length; two entries of one name are an error (std::invalid_argument).
    void Setup();
    // The first entry of that name, or null.
    [[nodiscard]] const Sound* GetSound(SoundName name) const;
    // The clip's length in seconds as noted by Setup; 0 for a name without an entry.
    [[nodiscard]] float GetAudiClipLength(SoundName name) const;

    [[nodiscard]] const std::vector<Sound>& Sounds() const { return _sounds; }

private:
    std::vector<Sound> _sounds;
    std::map<SoundName, float> audioClipsLength;
};

} // namespace Services::AudioService
