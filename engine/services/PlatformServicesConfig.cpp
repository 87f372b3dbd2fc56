/*
 * Merges JSON files into one document and answers lookups by section and key. Loading starts from
 * an empty document and lays each layer over it in turn, so a later layer wins. A file that is
 * missing or unusable arrives as null and changes nothing, which is why loading reports no failure
 * to its caller.
 */
#include "engine/services/PlatformServicesConfig.h"

#include "engine/app/App.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"

#include <system_error>

namespace Engine {

namespace {

// The file's object, or null when it is missing or unusable. Parsed without exceptions: a parse error's
// text quotes the bytes around the fault, which may be a secret.
nlohmann::json ReadObject(const std::filesystem::path& path) {
    std::error_code error;
    // A check that fails counts as a missing file: with the error code passed in, exists returns
    // false instead of throwing.
    if (path.empty() || !std::filesystem::exists(path, error)) {
        return nullptr;
    }
    const auto text = ReadTextFile(path);
    nlohmann::json document = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!text || document.is_discarded() || !document.is_object()) {
        Debug::LogWarning("Platform services: " + path.string() + " is not a JSON object; it is left out");
        return nullptr;
    }
    return document;
}

} // namespace

PlatformServicesConfig PlatformServicesConfig::Load(const std::filesystem::path& packagedFile,
                                                    const std::filesystem::path& overrideFile) {
    return FromJson(ReadObject(packagedFile), ReadObject(overrideFile));
}

PlatformServicesConfig PlatformServicesConfig::Load(std::span<const std::filesystem::path> layers) {
    PlatformServicesConfig config;
    for (const auto& file : layers) {
        config.LayOver(ReadObject(file));
    }
    return config;
}

PlatformServicesConfig PlatformServicesConfig::LoadForGame() {
    const std::filesystem::path packaged = ResourceStore::Current().Root() / "Services" / FileName;
    const std::filesystem::path dataFolder = App::Current().PersistentDataPath();
    // With no data folder the path stays empty: joined with FileName it would be a relative path,
    // looked up in the working directory.
    const std::filesystem::path override =
        dataFolder.empty() ? std::filesystem::path() : dataFolder / FileName;
#ifdef __EMSCRIPTEN__
    const std::filesystem::path layers[] = {packaged, std::filesystem::path(SiteFile), override};
    return Load(layers);
#else
    return Load(packaged, override);
#endif
}

PlatformServicesConfig PlatformServicesConfig::FromJson(const nlohmann::json& packaged,
                                                        const nlohmann::json& override) {
    PlatformServicesConfig config;
    config.LayOver(packaged);
    config.LayOver(override);
    return config;
}

void PlatformServicesConfig::LayOver(const nlohmann::json& layer) {
    if (!layer.is_object()) {
        return;
    }
    for (const auto& [name, section] : layer.items()) {
        // A section new to the document starts as null here and is copied whole. Two objects merge
        // one level deep: {"a": {"x": 1, "y": 2}} under {"a": {"y": 3}} gives x 1 and y 3, while
        // an object inside a section is replaced whole.
        auto& target = _document[name];
        if (!section.is_object() || !target.is_object()) {
            target = section;
            continue;
        }
        for (const auto& [key, value] : section.items()) {
            target[key] = value;
        }
    }
}

// The reference points into this config or at the shared empty object, so it must not be used
// after the config is gone.
const nlohmann::json& PlatformServicesConfig::Section(std::string_view name) const {
    static const nlohmann::json empty = nlohmann::json::object();
    const auto found = _document.find(name);
    return found != _document.end() && found->is_object() ? *found : empty;
}

std::string PlatformServicesConfig::Text(std::string_view section, std::string_view key) const {
    const auto& values = Section(section);
    const auto found = values.find(key);
    return found != values.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace Engine
