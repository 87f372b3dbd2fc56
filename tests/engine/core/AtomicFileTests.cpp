/*
 * Checks that a file is replaced as a whole or not at all, that errors name the path, and that a
 * folder is really tried before it counts as writable. Each test works in a fresh temporary folder
 * that is removed afterwards. After writes, good or failed, the tests list that folder, because a
 * forgotten temporary file would show up there. Failing writes are provoked with RefusedWrites,
 * whose effect is tied to the scope of the object.
 */
#include "engine/core/AtomicFile.h"
#include "tests/support/RefusedWrites.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Engine {
namespace {

namespace fs = std::filesystem;

class AtomicFileTests : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X in place, so the pattern has to be a string that can be
        // written to, and the real folder name is known only after the call.
        std::string pattern = (fs::temp_directory_path() / "korvane-atomic-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
    }
    void TearDown() override { fs::remove_all(_folder); }

    // The order of a directory listing is not specified, so comparing the result with a list is
    // reliable only while one entry is expected. A test with more entries would have to sort
    // first.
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
    // Since 7 is odd, i * 7 runs through all 256 byte values in every 256 steps, so a byte that is
    // treated specially, such as zero, would be noticed.
    for (int i = 0; i < 200'000; ++i) {
        bytes.push_back(static_cast<std::byte>(i * 7)); // includes zero bytes, larger than one read chunk
    }
    ASSERT_TRUE(WriteFileAtomically(target, bytes).has_value());
    EXPECT_EQ(ReadFile(target).value(), bytes);

    ASSERT_TRUE(WriteFileAtomically(target, std::string_view("short")).has_value());
    EXPECT_EQ(ReadTextFile(target).value(), "short");
    // Empty content is a valid write: the file must exist afterwards with no bytes, and not keep
    // "short".
    ASSERT_TRUE(WriteFileAtomically(target, std::string_view()).has_value());
    EXPECT_EQ(ReadTextFile(target).value(), "");

    EXPECT_EQ(Entries(), std::vector<std::string>{"save.bin"}); // no temporary file left behind
}

TEST_F(AtomicFileTests, FailedWriteLeavesTheTargetAsItWas) {
    const fs::path target = _folder / "prefs.json";
    ASSERT_TRUE(WriteFileAtomically(target, std::string_view("old content")).has_value());

    // Stop the write half-way: with a file-size limit the kernel refuses bytes beyond it (also for root).
    const auto result = [&] {
        // The lambda ends the life of this object before the assertions run, so the reads below
        // and the test's own output happen outside its scope. The text of 100,000 bytes is far
        // above the limit of 4096.
        const TestSupport::RefusedWrites refused(4096);
        return WriteFileAtomically(target, std::string(100'000, 'n'));
    }();

    ASSERT_FALSE(result.has_value());
    EXPECT_NE(result.error().find("prefs.json"), std::string::npos) << result.error();
    EXPECT_EQ(ReadTextFile(target).value(), "old content");
    EXPECT_EQ(Entries(), std::vector<std::string>{"prefs.json"});
}

TEST_F(AtomicFileTests, ErrorsNameThePathAndCleanUp) {
    // The missing parent folder is not created; the write fails and names the path.
    const auto missingFolder = WriteFileAtomically(_folder / "absent" / "file.txt", std::string_view("x"));
    ASSERT_FALSE(missingFolder.has_value());
    EXPECT_NE(missingFolder.error().find("absent"), std::string::npos) << missingFolder.error();

    // A folder in the way of the rename: the temporary file must not stay behind.
    fs::create_directories(_folder / "blocked" / "inside");
    // The target is a folder that is not empty, and a rename cannot put a file in its place. The
    // temporary file has been written by then and must be removed on this path too.
    const auto blocked = WriteFileAtomically(_folder / "blocked", std::string_view("x"));
    ASSERT_FALSE(blocked.has_value());
    EXPECT_NE(blocked.error().find("blocked"), std::string::npos) << blocked.error();
    EXPECT_EQ(Entries(), std::vector<std::string>{"blocked"});

    const auto unreadable = ReadFile(_folder / "nothing.json");
    ASSERT_FALSE(unreadable.has_value());
    EXPECT_NE(unreadable.error().find("nothing.json"), std::string::npos) << unreadable.error();
    // A folder can be opened for reading on some systems, yet it has no content to return, so this
    // must be an error and not an empty result.
    EXPECT_FALSE(ReadFile(_folder).has_value());
}

TEST_F(AtomicFileTests, AWritableFolderIsMadeAndTriedWithABytePlacedAndRemoved) {
    EXPECT_TRUE(PrepareWritableFolder(_folder / "new" / "deeper").has_value());
    EXPECT_TRUE(fs::is_directory(_folder / "new" / "deeper"));
    EXPECT_TRUE(fs::is_empty(_folder / "new" / "deeper")) << "the test byte leaves nothing behind";
    // The unnamed stream is closed at the end of the statement, so the file exists before the
    // cases use it as a folder.
    std::ofstream(_folder / "file") << "x";
    struct Case {
        fs::path folder;
        std::string says;
    };
    // A file in the place of the folder, a file in the middle of the path, and a place where the
    // kernel lets nobody make a folder, not even root.
    for (const Case& c :
         std::vector<Case>{{_folder / "file", "Not a directory"},
                           {_folder / "file" / "below", "Not a directory"},
                           {"/proc/korvane-test", "cannot create the folder '/proc/korvane-test'"}}) {
        const auto prepared = PrepareWritableFolder(c.folder);
        ASSERT_FALSE(prepared.has_value()) << c.folder;
        EXPECT_NE(prepared.error().find(c.says), std::string::npos) << prepared.error();
    }
    const auto full = [&] {
        const TestSupport::RefusedWrites refused; // a full disk still lets a name be made
        return PrepareWritableFolder(_folder / "new");
    }();
    ASSERT_FALSE(full.has_value());
    EXPECT_NE(full.error().find("cannot write in the folder"), std::string::npos) << full.error();
    // The one entry is "deeper" from the start of the test. A second one would be the trial file,
    // left behind when its byte could not be written.
    EXPECT_EQ(std::distance(fs::directory_iterator(_folder / "new"), fs::directory_iterator()), 1)
        << "only the folder made before";
}

} // namespace
} // namespace Engine
