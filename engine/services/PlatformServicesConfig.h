#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

// Where the hosted services are and how the game identifies itself to them: the packaged
// "Services/PlatformServices.json", with any key of a "PlatformServices.json" in the data folder laid
// over it section by section, so a studio can point one install at its own project. In the browser a copy
// served beside the page comes between the two, so a site configures its players without a rebuild. The
// shipped file configures nothing: an empty id or secret means the service stays off and nothing leaves
// the machine. Values are never logged; some of them are secrets.
class PlatformServicesConfig {
public:
    static constexpr std::string_view FileName = "PlatformServices.json";

    // The packaged file and the data folder's override. A file that is missing is no error; one that
    // cannot be read as a JSON object is reported once in the log (by its path only) and left out.
    [[nodiscard]] static PlatformServicesConfig Load(const std::filesystem::path& packagedFile,
                                                     const std::filesystem::path& overrideFile);
    // Each file laid over the ones before it, section by section; empty paths are skipped.
    [[nodiscard]] static PlatformServicesConfig Load(std::span<const std::filesystem::path> layers);
    // Where the page's loader puts the copy served beside the page (browser build only).
    static constexpr std::string_view SiteFile = "/site/PlatformServices.json";

    // The game's own files: the resources' Services/ folder, in the browser the site's copy, and the
    // persistent data folder.
    [[nodiscard]] static PlatformServicesConfig LoadForGame();
    // From documents already parsed (tests); `override` may be null.
    [[nodiscard]] static PlatformServicesConfig FromJson(const nlohmann::json& packaged,
                                                         const nlohmann::json& override);

    // The section's object; an empty object when the section is absent.
    [[nodiscard]] const nlohmann::json& Section(std::string_view name) const;
    // A text value of a section; empty when absent or not a text.
    [[nodiscard]] std::string Text(std::string_view section, std::string_view key) const;

private:
    void LayOver(const nlohmann::json& layer);

    nlohmann::json _document = nlohmann::json::object();
};

} // namespace Engine
