// The game's stored files, as this program and the .NET runtime write them, go the direct way both ways.

#include "game/Services/DataManagementService/ConfigContainers.h"
#include "game/Services/DataManagementService/DatabaseSchema.h"
#include "game/Services/DataManagementService/UserContainers.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace Services::DataManagementService;

// A file that can't be opened gives an empty vector and no error, which is why the caller checks
// for emptiness first. Binary mode keeps every byte as stored.
std::vector<std::byte> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> bytes(chars.size());
    std::transform(chars.begin(), chars.end(), bytes.begin(),
                   [](char c) { return static_cast<std::byte>(c); });
    return bytes;
}

// Reads the file by the direct and the general way and writes each result by its own way. Both
// outputs must equal each other and the file, so a field that either way drops or changes shows up
// as differing bytes.
template <class T>
void ExpectDirectBothWays(const std::string& path) {
    SCOPED_TRACE(path);
    const auto bytes = Bytes(path);
    // A failed ASSERT leaves only this helper, so the files after it are still checked.
    ASSERT_FALSE(bytes.empty());
    const auto direct = DatabaseSchema().ReadDirect<T>(bytes);
    ASSERT_TRUE(direct.has_value());
    const auto general = DatabaseSchema().ReadGeneral<T>(bytes);
    ASSERT_TRUE(general.has_value()) << general.error().message;
    const auto written = DatabaseSchema().WriteDirect(*direct);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, *DatabaseSchema().WriteGeneral(*general));
    EXPECT_EQ(*written, bytes);
}

TEST(DatabaseFormat, StoredFilesGoTheDirectWayBothWays) {
    const std::string fixtures = std::string(KORVANE_TEST_FIXTURES) + "/nrbf/";
    ExpectDirectBothWays<UserDatabase>(fixtures + "game_progress.nrbf");
    ExpectDirectBothWays<UserDatabase>(fixtures + "runtime_progress.nrbf");
    ExpectDirectBothWays<ConfigDatabase>(fixtures + "runtime_config.nrbf");
    ExpectDirectBothWays<ConfigDatabase>(std::string(KORVANE_RESOURCES_DIR) + "/ConfigTemplate.bytes");
}

} // namespace
