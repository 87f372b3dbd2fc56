/*
 * Checks a key-value store kept in one JSON file by writing through one PrefsStore and reading
 * through a second one opened on the same folder, so that what is compared has passed through the
 * disk. The fixture gives every test its own temporary folder and collects log lines, which the
 * tests count to see how often a problem is reported. Opening a store is itself under test: it
 * loads the file, sets a damaged one aside and clears leftover temporary files. Failures are
 * provoked with real files and folders. Logger, clock and failure notice are shared by the
 * process, so teardown resets them.
 */
#include "engine/core/AtomicFile.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/SaveFailureNotice.h"
#include "engine/prefs/PrefsStore.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Engine {
namespace {

namespace fs = std::filesystem;

class PrefsStoreTests : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "korvane-prefs-XXXXXX").string();
        // mkdtemp replaces the X characters inside the buffer it is given, so it needs a writable
        // string, and afterwards the same string holds the folder's real name.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _folder = pattern;
        Logger::Instance().SetEcho(false);
        // The callback captures this fixture, so the subscription must end before the fixture
        // does; TearDown resets it explicitly.
        _listening = Logger::Instance().Listen([this](LogType type, std::string_view line) {
            _log.push_back({type, std::string(line)});
        });
    }
    void TearDown() override {
        SaveFailureNotice::Instance().Reset();
        _listening.Reset();
        Logger::Instance().Reset();
        // Drops the manual clock a test may have installed, so that later tests do not run at its
        // fixed time.
        Clock::SetCurrent(nullptr);
        fs::remove_all(_folder);
    }

    // Counts over the whole of _log. Tests that care about one stage clear _log first, so the
    // count covers only what came after.
    [[nodiscard]] int Count(LogType type) const {
        int count = 0;
        for (const auto& entry : _log) {
            count += entry.type == type ? 1 : 0;
        }
        return count;
    }

    // The contents of every set-aside file in `folder`.
    [[nodiscard]] static std::vector<std::string> SetAside(const fs::path& folder) {
        std::vector<std::string> contents;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename().string().starts_with("prefs.json.damaged")) {
                contents.push_back(ReadTextFile(entry.path()).value());
            }
        }
        // A directory iterator gives no particular order, so the contents are sorted to make
        // comparisons with a fixed list possible.
        std::sort(contents.begin(), contents.end());
        return contents;
    }

    struct LogEntry {
        LogType type;
        std::string text;
    };
    fs::path _folder;
    std::vector<LogEntry> _log;
    // Declared after _log and so destroyed before it: the listener cannot outlive the vector it
    // appends to.
    Subscription _listening;
};

TEST_F(PrefsStoreTests, EveryChangeIsOnDiskAtOnceAndTextsRoundTripExactly) {
    // Each text strains the file format in its own way: escapes, line ends, non-ASCII text in
    // values and in a key. The one with a zero byte is built with its length, 3, because a plain
    // literal would stop after "a".
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"empty", ""},
        {"quotes", "say \"hi\" and 'bye' \\ back\\slash"},
        {"lines", "first\nsecond\r\n\ttabbed"},
        {"cyrillic", "Привет, мир! Уровень пройден"},
        {"emoji", "\xF0\x9F\x8E\x89 done"},
        {"nul", std::string("a\0b", 3)},
        {"ключ с пробелом \"и кавычками\"", "value of a Unicode key"},
        {"date", "05.03.2026 07:04:09"},
    };
    {
        PrefsStore store(_folder);
        store.SetInt("zero", 0);
        store.SetInt("negative", -1);
        store.SetInt("min", std::numeric_limits<std::int32_t>::min());
        store.SetInt("max", std::numeric_limits<std::int32_t>::max());
        for (const auto& [key, value] : texts) {
            store.SetString(key, value);
        }
    }
    // No Save() and no destructor work is needed: a second store reads what the first one wrote.
    const PrefsStore reopened(_folder);
    // The default of 7 differs from the stored 0, so a lost key would not pass as a stored zero.
    // The "default" text below does the same for the empty string.
    EXPECT_EQ(reopened.GetInt("zero", 7), 0);
    EXPECT_EQ(reopened.GetInt("negative"), -1);
    EXPECT_EQ(reopened.GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(reopened.GetInt("max"), std::numeric_limits<std::int32_t>::max());
    for (const auto& [key, value] : texts) {
        EXPECT_TRUE(reopened.HasKey(key)) << key;
        EXPECT_EQ(reopened.GetString(key, "default"), value) << key;
    }
    EXPECT_EQ(Count(LogType::Warning) + Count(LogType::Error), 0);
    EXPECT_EQ(reopened.FilePath(), _folder / "prefs.json");
}

TEST_F(PrefsStoreTests, AKeyHoldsOneTypeAndOtherReadsGiveTheDefault) {
    PrefsStore store(_folder);
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetInt("missing", 42), 42);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");

    store.SetString("number-as-text", "5");
    // Text that looks like a number is not converted: the read gives the default 9, not 5.
    EXPECT_EQ(store.GetInt("number-as-text", 9), 9);
    store.SetInt("count", 3);
    EXPECT_EQ(store.GetString("count", "none"), "none");

    store.SetString("count", "three"); // a set of the other type replaces the value
    EXPECT_EQ(store.GetInt("count", -1), -1);
    EXPECT_EQ(store.GetString("count"), "three");

    const PrefsStore reopened(_folder);
    EXPECT_EQ(reopened.GetString("count"), "three");
    EXPECT_EQ(reopened.GetInt("count", -1), -1);
    // The type must survive the file as well, so the text "5" has to be written as a JSON string
    // and not as a number.
    EXPECT_EQ(reopened.GetString("number-as-text"), "5");
    EXPECT_EQ(reopened.GetInt("number-as-text", 9), 9);
}

TEST_F(PrefsStoreTests, DeletionsAreWrittenToo) {
    {
        PrefsStore store(_folder);
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetString("c", "3");
        store.DeleteKey("a");
        // Deleting a key that was never set must do no harm to the others, which the next block
        // reads back.
        store.DeleteKey("never-set");
    }
    {
        PrefsStore store(_folder);
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetInt("b"), 2);
        EXPECT_EQ(store.GetString("c"), "3");
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("b"));
    }
    const PrefsStore reopened(_folder);
    EXPECT_FALSE(reopened.HasKey("b"));
    EXPECT_FALSE(reopened.HasKey("c"));
}

TEST_F(PrefsStoreTests, StoreInAFolderThatDoesNotExistYet) {
    const fs::path nested = _folder / "data" / "Korvane";
    {
        // Neither of the two nested folders exists. Opening must treat that as an empty store, and
        // both levels must be there once the first value is written.
        PrefsStore store(nested);
        EXPECT_FALSE(store.HasKey("x"));
        store.SetInt("x", 1);
    }
    EXPECT_EQ(PrefsStore(nested).GetInt("x"), 1);
}

TEST_F(PrefsStoreTests, DamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    // The cases are text that is not JSON, an empty file, roots that are not objects, values that
    // are neither text nor a 32-bit integer, a file cut short and invalid UTF-8. 3000000000 is
    // above the maximum of 2147483647, and -2147483649 is one below the minimum.
    const char* damaged[] = {
        "not json at all",
        "",
        "[1, 2, 3]",
        "\"just a text\"",
        "{\"a\": 1.5}",
        "{\"a\": 3000000000}",
        "{\"a\": -2147483649}",
        "{\"a\": null}",
        "{\"a\": true}",
        "{\"a\": {\"nested\": 1}}",
        "{\"a\": [1]}",
        "{\"ok\": 1, \"a\": \"cut off",
        "{\"a\": \"\xff\xfe\"}",
    };
    int folderNumber = 0;
    for (const char* content : damaged) {
        // A folder per case keeps the set-aside files apart, so exactly one is expected in each.
        const fs::path folder = _folder / std::to_string(folderNumber++);
        fs::create_directories(folder);
        ASSERT_TRUE(WriteFileAtomically(folder / "prefs.json", std::string_view(content)).has_value());
        _log.clear();

        PrefsStore store(folder);
        EXPECT_FALSE(store.HasKey("a")) << content;
        // One case has a good "ok" before the cut. It must not be loaded either: a file is taken
        // whole or not at all.
        EXPECT_FALSE(store.HasKey("ok")) << content;
        ASSERT_EQ(Count(LogType::Warning), 1) << content;
        EXPECT_NE(_log.back().text.find("prefs.json"), std::string::npos) << _log.back().text;
        // The damaged content must be kept byte for byte, and the next check shows that it was
        // moved away, not copied.
        EXPECT_EQ(SetAside(folder), std::vector<std::string>{content});
        EXPECT_FALSE(fs::exists(folder / "prefs.json")) << content;

        // The store carries on and writes a sound file again.
        store.SetInt("fresh", 1);
        // Cleared so that the count below covers only the reopening, which must find nothing to
        // complain about.
        _log.clear();
        EXPECT_EQ(PrefsStore(folder).GetInt("fresh"), 1) << content;
        EXPECT_EQ(Count(LogType::Warning), 0) << content;
    }
}

TEST_F(PrefsStoreTests, HandWrittenFileAtTheLimitsLoads) {
    ASSERT_TRUE(
        WriteFileAtomically(_folder / "prefs.json",
                            std::string_view("\xEF\xBB\xBF{ \"max\": 2147483647, \"min\": -2147483648,\n"
                                             "  \"text\": \"\\u041c\\u0438\\u0440\\n\" }"))
            .has_value());
    const PrefsStore store(_folder);
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store.GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store.GetString("text"), "Мир\n");
    EXPECT_EQ(Count(LogType::Warning), 0);
}

TEST_F(PrefsStoreTests, ASecondDamagedFileDoesNotReplaceTheFirst) {
    // The same second both times: the names must still differ.
    Clock::SetCurrent(std::make_shared<ManualClock>(DateTime(2026, 3, 5, 7, 4, 9)));
    // Opening a store is enough to set the file aside, so each round writes damage and then just
    // constructs and drops a store.
    ASSERT_TRUE(WriteFileAtomically(_folder / "prefs.json", std::string_view("first damage")).has_value());
    { const PrefsStore store(_folder); }
    ASSERT_TRUE(WriteFileAtomically(_folder / "prefs.json", std::string_view("second damage")).has_value());
    { const PrefsStore store(_folder); }
    EXPECT_EQ(SetAside(_folder), (std::vector<std::string>{"first damage", "second damage"}));
    // The name carries the clock's time, 2026-03-05 07:04:09. The second file's name is left open
    // here; the contents check above proves that both survived.
    EXPECT_TRUE(fs::exists(_folder / "prefs.json.damaged-20260305-070409"));
    EXPECT_EQ(Count(LogType::Warning), 2);
}

TEST_F(PrefsStoreTests, FailedWriteIsLoggedAndTheValueKeptInMemory) {
    PrefsStore store(_folder);
    store.SetInt("kept", 1);

    // A folder where the file should be makes every write fail, even for root.
    fs::remove(_folder / "prefs.json");
    // The inner folder keeps the obstacle from being empty, so a simple remove or rename cannot
    // clear it out of the way.
    fs::create_directories(_folder / "prefs.json" / "inside");
    _log.clear();
    testing::internal::CaptureStderr();
    store.SetInt("coins", 250);
    store.SetString("name", "Игрок");
    EXPECT_FALSE(store.Save());
    const std::string said = testing::internal::GetCapturedStderr();
    // SetInt, SetString and Save each fail to write, yet the log gets one error and stderr one
    // line, counted by its newline.
    EXPECT_EQ(Count(LogType::Error), 1) << "said once, not at every write";
    EXPECT_NE(_log.back().text.find("prefs.json"), std::string::npos) << _log.back().text;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("the next save tries again"), std::string::npos) << said;
    EXPECT_EQ(store.GetInt("coins"), 250);
    EXPECT_EQ(store.GetString("name"), "Игрок");

    // Once the obstacle is gone, the next write carries everything, the earlier values included.
    fs::remove_all(_folder / "prefs.json");
    // No value has changed since the failure, so Save must remember by itself that the file is
    // behind the memory.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(_log.back().text, "Saving works again");
    const PrefsStore reopened(_folder);
    EXPECT_EQ(reopened.GetInt("kept"), 1);
    EXPECT_EQ(reopened.GetInt("coins"), 250);
    EXPECT_EQ(reopened.GetString("name"), "Игрок");
}

TEST_F(PrefsStoreTests, AFailedWriteIsRetriedByTheNextSetEvenOfTheSameValue) {
    PrefsStore store(_folder);
    // The obstacle is in place before the first write, so 5 reaches only the memory.
    fs::create_directories(_folder / "prefs.json" / "inside");
    store.SetInt("coins", 5);
    fs::remove_all(_folder / "prefs.json");
    // The value equals the one in memory. Skipping the write as "unchanged" would be wrong here,
    // because the file never received it.
    store.SetInt("coins", 5);
    EXPECT_EQ(PrefsStore(_folder).GetInt("coins"), 5);
}

// A write killed half way leaves its temporary file; the next start removes it, and only what is ours.
TEST_F(PrefsStoreTests, TemporaryFilesOfWritesThatDiedAreRemovedAtStart) {
    // The test's own process id stands for a writer that is still running.
    const std::string living = std::to_string(::getpid());
    // A leftover is recognised by the full shape of its name: a leading dot, the store's file
    // name, ".tmp-", a process id and a number. The last entry differs from the first only by the
    // missing dot and must stay.
    const std::vector<std::pair<std::string, bool>> files = {
        {".prefs.json.tmp-4194999-0", false}, // no such process: gone
        {".prefs.json.tmp-4194999-17", false},
        {".prefs.json.tmp-" + living + "-3", true}, // a running process may still rename it
        {".prefs.json.tmp-notes", true},            // not a name we write
        {".other.json.tmp-4194999-0", true},        // another file's
        {"prefs.json.tmp-4194999-0", true},
    };
    for (const auto& [name, stays] : files) {
        std::ofstream(_folder / name) << "half a write";
    }
    // The clean-up happens in the constructor; no value is read or set before the files are
    // checked.
    const PrefsStore store(_folder);
    for (const auto& [name, stays] : files) {
        EXPECT_EQ(fs::exists(_folder / name), stays) << name;
    }
}

} // namespace
} // namespace Engine
