/*
 * Checks how PlatformServicesConfig merges layers of JSON and reads texts from the result. Within
 * a section the layers are merged key by key and the later one wins; a file that is missing or
 * does not parse adds nothing. Asking for an unknown section or key gives an empty object or text,
 * not an error. The file tests write their layers to a temporary folder before loading them, and
 * the last one loads the shipped file.
 */
#include "engine/services/PlatformServicesConfig.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using Engine::PlatformServicesConfig;
using nlohmann::json;

TEST(PlatformServicesConfig, OverrideReplacesKeysAndKeepsTheRestOfASection) {
    const json packaged = {
        {"firebase", {{"projectId", ""}, {"apiKey", ""}, {"installationsEndpoint", "https://a"}}},
        {"analytics", {{"measurementId", ""}}}};
    const json override = {{"firebase", {{"projectId", "studio-1"}, {"apiKey", "k"}}}};
    const auto config = PlatformServicesConfig::FromJson(packaged, override);
    EXPECT_EQ(config.Text("firebase", "projectId"), "studio-1");
    EXPECT_EQ(config.Text("firebase", "installationsEndpoint"), "https://a");
    EXPECT_EQ(config.Text("analytics", "measurementId"), "");
    EXPECT_EQ(config.Text("missing", "key"), "");
    EXPECT_TRUE(config.Section("missing").is_object());
}

TEST(PlatformServicesConfig, AnUnusableOverrideFileIsLeftOut) {
    const auto folder = std::filesystem::path(testing::TempDir()) / "platform-services";
    std::filesystem::create_directories(folder);
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before Load reads it. Opening it also empties whatever an earlier run left.
    std::ofstream(folder / "packaged.json") << R"({"analytics": {"apiSecret": "s"}})";
    // Breaks off after the colon, so it does not parse; the packaged value must survive.
    std::ofstream(folder / "override.json") << R"({"analytics": )";
    const auto config = PlatformServicesConfig::Load(folder / "packaged.json", folder / "override.json");
    EXPECT_EQ(config.Text("analytics", "apiSecret"), "s");
    const auto noFiles = PlatformServicesConfig::Load(folder / "none.json", folder / "none2.json");
    EXPECT_EQ(noFiles.Text("analytics", "apiSecret"), "");
}

TEST(PlatformServicesConfig, EachLayerOverridesTheOnesBeforeItAndMissingOnesAreSkipped) {
    const auto folder = std::filesystem::path(testing::TempDir()) / "platform-services-layers";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "packaged.json")
        << R"({"firebase": {"projectId": "", "apiKey": "", "remoteConfigEndpoint": "https://rc"}})";
    std::ofstream(folder / "site.json") << R"({"firebase": {"projectId": "site", "apiKey": "site-key"}})";
    std::ofstream(folder / "data.json") << R"({"firebase": {"apiKey": "own-key"}})";
    // Order is priority, lowest first. The apiKey goes from "" to "site-key" to "own-key", while
    // projectId stops at "site" because the last layer does not name it.
    const std::filesystem::path layers[] = {folder / "packaged.json", folder / "site.json",
                                            folder / "data.json"};
    const auto config = PlatformServicesConfig::Load(layers);
    EXPECT_EQ(config.Text("firebase", "projectId"), "site");
    EXPECT_EQ(config.Text("firebase", "apiKey"), "own-key");
    EXPECT_EQ(config.Text("firebase", "remoteConfigEndpoint"), "https://rc");

    // A path to no file and an empty path are both skipped, so a caller can leave a layer's place
    // empty.
    const std::filesystem::path withoutSite[] = {folder / "packaged.json", folder / "none.json", {}};
    EXPECT_EQ(PlatformServicesConfig::Load(withoutSite).Text("firebase", "remoteConfigEndpoint"),
              "https://rc");
}

TEST(PlatformServicesConfig, TheShippedFileConfiguresNoService) {
    const auto config = PlatformServicesConfig::Load(
        std::filesystem::path(KORVANE_RESOURCES_DIR) / "Services" / "PlatformServices.json", {});
    for (const auto& [section, key] : {std::pair{"firebase", "projectId"},
                                       {"firebase", "apiKey"},
                                       {"analytics", "measurementId"},
                                       {"analytics", "apiSecret"}}) {
        SCOPED_TRACE(std::string(section) + "." + key);
        EXPECT_EQ(config.Text(section, key), "");
    }
    // A missing file would also give the empty texts expected above; this value shows that the
    // shipped file was found and read.
    EXPECT_FALSE(config.Text("firebase", "installationsEndpoint").empty());
}

} // namespace
