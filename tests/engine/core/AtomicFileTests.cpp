#include "engine/core/AtomicFile.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace Engine {
namespace {

namespace fs = std::filesystem;

class AtomicFileTests : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "korvane-atomic-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
    }
    void TearDown() override { fs::remove_all(_folder); }

    [[nodiscard]] std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(_folder)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    fs::path _folder;
};

TEST_F(AtomicFileTests, WritesReplacesAndReadsBackEveryByte) {
    const fs::path target = _folder / "save.bin";
    std::vector<std::byte> bytes;
    for (int i = 0; i < 200'000; ++i) {
        bytes.push_back(static_cast<std::byte>(i * 7)); // includes zero bytes, larger than one read chunk
    }
    ASSERT_TRUE(WriteFileAtomically(target, bytes).has_value());
    EXPECT_EQ(ReadFile(target).value(), bytes);

    ASSERT_TRUE(WriteFileAtomically(target, std::string_view("short")).has_value());
    EXPECT_EQ(ReadTextFile(target).value(), "short");
    ASSERT_TRUE(WriteFileAtomically(target, std::string_view()).has_value());
    EXPECT_EQ(ReadTextFile(target).value(), "");

    EXPECT_EQ(Entries(), std::vector<std::string>{"save.bin"}); // no temporary file left behind
}

TEST_F(AtomicFileTests, FailedWriteLeavesTheTargetAsItWas) {
    const fs::path target = _folder / "prefs.json";
    ASSERT_TRUE(WriteFileAtomically(target, std::string_view("old content")).has_value());

    // Stop the write half-way: with a file-size limit the kernel refuses bytes beyond it (also for root).
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = previous;
    limited.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const auto result = WriteFileAtomically(target, std::string(100'000, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    ASSERT_FALSE(result.has_value());
    EXPECT_NE(result.error().find("prefs.json"), std::string::npos) << result.error();
    EXPECT_EQ(ReadTextFile(target).value(), "old content");
    EXPECT_EQ(Entries(), std::vector<std::string>{"prefs.json"});
}

TEST_F(AtomicFileTests, ErrorsNameThePathAndCleanUp) {
    const auto missingFolder = WriteFileAtomically(_folder / "absent" / "file.txt", std::string_view("x"));
    ASSERT_FALSE(missingFolder.has_value());
    EXPECT_NE(missingFolder.error().find("absent"), std::string::npos) << missingFolder.error();

    // A folder in the way of the rename: the temporary file must not stay behind.
    fs::create_directories(_folder / "blocked" / "inside");
    const auto blocked = WriteFileAtomically(_folder / "blocked", std::string_view("x"));
    ASSERT_FALSE(blocked.has_value());
    EXPECT_NE(blocked.error().find("blocked"), std::string::npos) << blocked.error();
    EXPECT_EQ(Entries(), std::vector<std::string>{"blocked"});

    const auto unreadable = ReadFile(_folder / "nothing.json");
    ASSERT_FALSE(unreadable.has_value());
    EXPECT_NE(unreadable.error().find("nothing.json"), std::string::npos) << unreadable.error();
    EXPECT_FALSE(ReadFile(_folder).has_value());
}

} // namespace
} // namespace Engine
