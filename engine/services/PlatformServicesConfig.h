#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Engine {

// Where the hosted services are and how the game identifies itself to them: the packaged
// "Services/PlatformServices.json", with any key of a "PlatformServices.json" in the data folder laid
// over it section by section, so a studio can point one install at its own project. The shipped file
// configures nothing: an empty id or secret means the service stays off and nothing leaves the machine.
// Values are never logged; some of them are secrets.
class PlatformServicesConfig {
public:
    static constexpr std::string_view FileName = "PlatformServices.json";

    // The packaged file and the data folder's override. A file that is missing is no error; one that
    // cannot be read as a JSON object is reported once in the log (by its path only) and left out.
    [[nodiscard]] static PlatformServicesConfig Load(const std::filesystem::path& packagedFile,
                                                     const std::filesystem::path& overrideFile);
    // The game's own files: the resources' Services/ folder and the persistent data folder.
    [[nodiscard]] static PlatformServicesConfig LoadForGame();
    // From documents already parsed (tests); `override` may be null.
    [[nodiscard]] static PlatformServicesConfig FromJson(const nlohmann::json& packaged,
                                                         const nlohmann::json& override);

    // The section's object; an empty object when the section is absent.
    [[nodiscard]] const nlohmann::json& Section(std::string_view name) const;
    // A text value of a section; empty when absent or not a text.
    [[nodiscard]] std::string Text(std::string_view section, std::string_view key) const;

private:
    nlohmann::json _document = nlohmann::json::object();
};

} // namespace Engine
