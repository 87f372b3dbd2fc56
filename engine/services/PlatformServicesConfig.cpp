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

PlatformServicesConfig PlatformServicesConfig::LoadForGame() {
    const std::filesystem::path packaged = ResourceStore::Current().Root() / "Services" / FileName;
    const std::filesystem::path dataFolder = App::Current().PersistentDataPath();
    return Load(packaged, dataFolder.empty() ? std::filesystem::path() : dataFolder / FileName);
}

PlatformServicesConfig PlatformServicesConfig::FromJson(const nlohmann::json& packaged,
                                                        const nlohmann::json& override) {
    PlatformServicesConfig config;
    if (packaged.is_object()) {
        config._document = packaged;
    }
    if (!override.is_object()) {
        return config;
    }
    for (const auto& [name, section] : override.items()) {
        auto& target = config._document[name];
        if (!section.is_object() || !target.is_object()) {
            target = section;
            continue;
        }
        for (const auto& [key, value] : section.items()) {
            target[key] = value;
        }
    }
    return config;
}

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
