/*
 * Checks how the player's progress and the configuration tables survive on disk: first start,
 * reload, damage, a new release, a disk that refuses writes and leftover temporary files. Storage
 * prepares a packaged configuration in a fresh data folder. Start builds a database service that
 * copies the package into .database and reads or creates the progress file next to it. Most tests
 * change these files between two starts and look at what the next service holds, with log lines
 * telling which path it took. Reopen restarts the application on the same folder, as a new launch
 * would.
 */
#include "engine/app/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/SaveFailureNotice.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/Services/DataManagementService/DatabaseProvideServiceMono.h"
#include "game/Services/DataManagementService/DatabaseSchema.h"
#include "game/Services/DataManagementService/FileSerializer.h"
#include "game/Services/DataManagementService/GlobalDatabaseService.h"
#include "tests/game/support/ConfigFixture.h"
#include "tests/support/HeadlessApp.h"
#include "tests/support/RefusedWrites.h"
#include "tests/support/StderrCapture.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using namespace Services::DataManagementService;
namespace fs = std::filesystem;

std::vector<std::byte> Bytes(const fs::path& path) {
    // value() throws when the file can't be read, so a missing file fails the test instead of
    // comparing as empty.
    return Engine::ReadFile(path).value();
}

void WriteText(const fs::path& path, std::string_view text) {
    // Replaces the whole content, or creates the file. The stream is a temporary and closes at the
    // end of the statement, so the text is on disk when the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The game's databases on a fresh data folder, with a packaged configuration of 12 levels.
class Storage : public TestSupport::HeadlessAppTest {
protected:
    Storage() { UsePackagedConfig(TestSupport::MakeConfig(12)); }

    // Only the package changes; the copy and the progress in .database stay, as when a release is
    // installed over an older one.
    void UsePackagedConfig(const ConfigDatabase& config) {
        packaged = dataFolder.Path() / "packaged";
        fs::create_directories(packaged);
        FileSerializer::WriteToBinaryFile(packaged / "ConfigTemplate.bytes", config);
        Reopen();
    }
    // A new launch of the game on the same data folder.
    void Reopen() {
        // Set before the restart, so the new application starts with the package as its resources.
        resourcesFolder = packaged;
        Restart();
    }
    // Each call builds a new service that knows only what is on disk, so two calls in a row act
    // like two launches. The caller owns the result.
    std::unique_ptr<GlobalDatabaseService> Start() {
        auto service = std::make_unique<GlobalDatabaseService>();
        service->Initialization();
        return service;
    }
    [[nodiscard]] fs::path Folder() const { return dataFolder.Path() / ".database"; }
    [[nodiscard]] fs::path ProgressFile() const { return Folder() / "Database.bytes"; }
    [[nodiscard]] fs::path ConfigCopy() const { return Folder() / "ConfigTemplate.bytes"; }

    fs::path packaged;
};

TEST_F(Storage, FirstStartCopiesTheTablesAndWritesSizedDefaultsOnce) {
    const auto databases = Start();
    EXPECT_TRUE(fs::exists(ConfigCopy()));
    EXPECT_EQ(Bytes(ConfigCopy()), Bytes(packaged / "ConfigTemplate.bytes")) << "copied byte for byte";
    EXPECT_TRUE(log.Contains("Found file ConfigTemplate True"));
    EXPECT_TRUE(log.Contains("File template written to hd"));
    EXPECT_TRUE(log.Contains("<color=green>Create new Database</color>"));
    ASSERT_TRUE(fs::exists(ProgressFile()));
    const auto texts = log.Texts();
    // One save in all: sizing the records to the tables must not write the file a second time.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "<color=green>Save Database</color>"), 1);

    auto& progress = databases->UserProvider();
    // One record for each of the 12 levels in the packaged table.
    EXPECT_EQ(progress.LevelMapDates().size(), 12U);
    EXPECT_EQ(progress.DailyRewardDates().size(), 7U);
    EXPECT_EQ(progress.AchievementsDates()[0].goalValue, 10) << "the first goal of each achievement";
    EXPECT_TRUE(databases->ShowNewItemsWindow("1"));
    EXPECT_FALSE(databases->ShowNewItemsWindow("2"));
}

TEST_F(Storage, ASecondStartReadsBothFilesAndNotThePackage) {
    Start()->UserDatabase().SetCurrentLevel(4);
    {
        auto first = Start();
        first->UserDatabase().SetCurrentLevel(5);
        first->Save();
    }
    log.Clear();
    // With the package gone, the 12 levels checked below can only come from the copy in the data
    // folder.
    fs::remove(packaged / "ConfigTemplate.bytes");
    Reopen();
    const auto databases = Start();
    EXPECT_TRUE(log.Contains("<color=green>Load ConfigTemplate</color>"));
    EXPECT_TRUE(log.Contains("<color=green>Load Database</color>"));
    // This is the line a first start logs when it looks up the package, so its absence shows that
    // the package was not asked for.
    EXPECT_FALSE(log.Contains("Found file"));
    EXPECT_EQ(databases->UserDatabase().CurrentLevel(), 5);
    EXPECT_EQ(databases->ConfigDatabase().LevelDates().size(), 12U);
}

TEST_F(Storage, ProgressAndTablesRoundTripToTheSameBytes) {
    const auto databases = Start();
    auto& progress = databases->UserProvider();
    progress.CompleteLevel(1, 3);
    progress.IncreaseCoins(250);
    progress.DailyRewardDates()[2].RewardEnumState = DailyRewardEnumState::Claimed;
    progress.AchievementsDates()[4].IncreaseValue(7);
    databases->Save();
    const auto saved = Bytes(ProgressFile());
    const auto reread = FileSerializer::ReadFromBinaryFile<UserDatabase>(ProgressFile());
    // Writing the reread progress again and comparing bytes covers every stored field without
    // naming each one.
    EXPECT_EQ(DatabaseSchema().Write(*reread).value(), saved);
    const auto& days = reread->GetContainer<DailyRewardDataContainer>()->Data;
    EXPECT_EQ(days[2].RewardEnumState, DailyRewardEnumState::Claimed);
    // Entry 1 holds the coins, with the 250 added above included; entry 0 holds the current level,
    // which other tests read the same way.
    EXPECT_EQ(reread->GetContainer<PropertyDataContainer>()->Data[1].value, 350);

    const ConfigDatabase full = TestSupport::MakeConfig(108);
    const auto configBytes = DatabaseSchema().Write(full).value();
    const auto configBack = DatabaseSchema().Read<ConfigDatabase>(configBytes).value();
    EXPECT_EQ(DatabaseSchema().Write(configBack).value(), configBytes);
    // Equal bytes alone don't show that values land in the right fields, so a text, a float, a
    // list and an enum are looked at as well. Level ids start at 1, so index 107 is level "108".
    const auto& levels = configBack.GetContainer<LevelDataContainer>()->Data;
    ASSERT_EQ(levels.size(), 108U);
    EXPECT_EQ(levels[107].levelId, "108");
    EXPECT_FLOAT_EQ(levels[0].pigProbability, 0.25F);
    EXPECT_EQ(levels[0].newItemsAfterLevel, std::vector<std::string>{"Ball_01"});
    EXPECT_EQ(configBack.GetContainer<AchievementsContainer>()->Data[8].achievementsType,
              AchievementsType::CollectItemBall);
}

TEST_F(Storage, LosingFocusSavesAndRegainingItDoesNot) {
    const auto databases = Start();
    auto& carrier = Engine::GameObject::Create("DatabaseProvideService");
    // The component holds a plain pointer to the provider, so the service must live as long as the
    // component can still save.
    carrier.AddComponent<DatabaseProvideServiceMono>().DatabaseServices = {&databases->UserProvider()};
    databases->UserDatabase().SetCurrentLevel(3);
    log.Clear();
    platform->InjectFocus(false);
    // The injected focus change reaches the component during the step, not at the call before it.
    Step();
    EXPECT_TRUE(log.Contains("<color=green>Save Database</color>"));
    // Read from the file, not from the service, whose memory would hold 3 even if nothing had been
    // saved.
    EXPECT_EQ(FileSerializer::ReadFromBinaryFile<UserDatabase>(ProgressFile())
                  ->GetContainer<PropertyDataContainer>()
                  ->Data[0]
                  .value,
              3);
    log.Clear();
    platform->InjectFocus(true);
    Step();
    EXPECT_FALSE(log.Contains("Save Database"));
    // Quitting is carried out by the next step, which is when the save happens.
    Engine::Application::Quit();
    Step();
    EXPECT_TRUE(log.Contains("<color=green>Save Database</color>")) << "quitting saves";
}

// Whatever happened to the progress file, the game starts and keeps what the last good save held.
TEST_F(Storage, ADamagedProgressFileFallsBackToTheLastGoodSave) {
    struct Damage {
        const char* what;
        void (*apply)(const fs::path&);
    };
    // The cases differ in what the reader meets: no bytes at all, a proper start that breaks off,
    // and content that was never a save.
    const std::vector<Damage> damages = {
        {"empty", [](const fs::path& p) { WriteText(p, ""); }},
        {"truncated", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 2); }},
        {"garbage", [](const fs::path& p) { WriteText(p, "not a save file at all"); }},
    };
    for (const Damage& damage : damages) {
        // Each kind of damage starts without the backup and the .corrupt file of the one before,
        // which could otherwise satisfy the checks.
        fs::remove_all(Folder());
        {
            auto databases = Start();
            databases->UserDatabase().SetCurrentLevel(6);
            databases->Save(); // the previous save (level 1) becomes the backup
            databases->UserDatabase().SetCurrentLevel(7);
            databases->Save(); // level 6 is now the backup, level 7 the file
        }
        damage.apply(ProgressFile());
        const auto databases = Start();
        // The save of level 7 is lost with the damaged file, so the game falls back by one save
        // and not to the defaults at level 1.
        EXPECT_EQ(databases->UserDatabase().CurrentLevel(), 6) << damage.what;
        EXPECT_TRUE(fs::exists(Folder() / "Database.bytes.corrupt"))
            << damage.what << ": the damaged file is kept";
    }
}

TEST_F(Storage, WithoutABackupADamagedFileGivesDefaultsAndEveryDamageIsKept) {
    Start();
    // Without this the start could restore a backup. Removing a file that doesn't exist is no
    // error here, so it works whether or not one was made.
    fs::remove(Folder() / "Database.bytes.bak");
    WriteText(ProgressFile(), "damaged once");
    EXPECT_EQ(Start()->UserDatabase().CurrentLevel(), 1);
    // The start just above may have left a backup of its own, so it is removed again before the
    // second damage.
    fs::remove(Folder() / "Database.bytes.bak");
    WriteText(ProgressFile(), "damaged twice");
    Start();
    EXPECT_TRUE(fs::exists(Folder() / "Database.bytes.corrupt"));
    // The plain name is taken by the first damage, so the second gets a number and overwrites
    // nothing.
    EXPECT_TRUE(fs::exists(Folder() / "Database.bytes.corrupt-2"));
    std::ifstream first(Folder() / "Database.bytes.corrupt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(first), {}), "damaged once");
}

TEST_F(Storage, AnInterruptedSaveLeavesTheLastSaveReadable) {
    {
        auto databases = Start();
        databases->UserDatabase().SetCurrentLevel(9);
        databases->Save();
    }
    // A save killed half way leaves only its temporary file behind; the file itself is whole.
    WriteText(Folder() / ".Database.bytes.tmp-interrupted", "half a sa");
    EXPECT_EQ(Start()->UserDatabase().CurrentLevel(), 9);
}

TEST_F(Storage, ADamagedConfigurationCopyIsCopiedAgainFromThePackage) {
    Start();
    // Unlike the progress, the copy needs no backup of its own: the package is its source and can
    // simply be copied again.
    WriteText(ConfigCopy(), "broken tables");
    log.Clear();
    const auto databases = Start();
    EXPECT_TRUE(log.Contains("File template written to hd"));
    EXPECT_EQ(databases->ConfigDatabase().LevelDates().size(), 12U);
    EXPECT_FALSE(databases->ConfigProvider().IsBroken());
}

TEST_F(Storage, AMissingPackageOnAFirstStartIsReportedAsABrokenInstall) {
    // No start has run in this test, so there is no copy to fall back on either. The service must
    // still start, with empty tables and the broken flag set.
    fs::remove(packaged / "ConfigTemplate.bytes");
    Reopen();
    const auto databases = Start();
    EXPECT_TRUE(databases->ConfigProvider().IsBroken());
    EXPECT_TRUE(log.Contains("installed incompletely"));
    EXPECT_EQ(databases->ConfigDatabase().LevelDates().size(), 0U);
}

TEST_F(Storage, TheLevelTableFollowsTheStoredBranchAtEveryRead) {
    const auto databases = Start();
    // The address is kept to show at the end that going back to "Base" gives the very same table,
    // not a rebuilt one.
    const LevelTable* base = &databases->ConfigDatabase().LevelDates();
    EXPECT_EQ(base->at("1")->itemsId.front(), "apple");
    // The same running service has to pick up the new branch at its next read, without a reload.
    Engine::PlayerPrefs::SetString("Korvane_ComplexityBranch", "B");
    EXPECT_EQ(databases->ConfigDatabase().LevelDates().at("1")->itemsId.front(), "b_apple");
    Engine::PlayerPrefs::SetString("Korvane_ComplexityBranch", "Base");
    EXPECT_EQ(&databases->ConfigDatabase().LevelDates(), base);
}

// A release that ships other tables reaches a player who already has a copy; the progress follows it.
TEST_F(Storage, ACopyFromAnotherReleaseIsMadeAgainAndTheProgressSizedToIt) {
    {
        auto first = Start();
        first->UserDatabase().CompleteLevel(1, 3);
        first->UserDatabase().CompleteLevel(2, 2);
        first->UserDatabase().SetCurrentLevel(12);
        first->Save();
    }
    // Counts in the log as it stands at the call, so each use needs a log.Clear() before the start
    // it is about.
    const auto updateLines = [this] {
        const auto texts = log.Texts();
        return std::count_if(texts.begin(), texts.end(), [](const std::string& t) {
            return t.find("differs from the copy in the data folder") != std::string::npos;
        });
    };
    struct Release {
        int levels;
        int tableSize;   // what the game plays
        int recordsKept; // the progress's level records
        int currentLevel;
    };
    // The table first grows from 12 to 20 levels, then comes the same package again, then one with
    // 8. On shrinking, the 20 records stay so that no stars are lost, while current level 12 is
    // brought down to 8, the last one the table has.
    for (const Release release : {Release{20, 20, 20, 12}, Release{20, 20, 20, 12}, Release{8, 8, 20, 8}}) {
        SCOPED_TRACE(release.levels);
        // Must be read before the new package is installed and started, since the start replaces
        // the copy. Compared with the bytes of the coming package it gives changed, unchanged,
        // changed for the three releases.
        const auto before = fs::exists(ConfigCopy()) ? Bytes(ConfigCopy()) : std::vector<std::byte>();
        const bool changed =
            before != DatabaseSchema().Write(TestSupport::MakeConfig(release.levels)).value();
        log.Clear();
        UsePackagedConfig(TestSupport::MakeConfig(release.levels));
        const auto databases = Start();
        EXPECT_EQ(updateLines(), changed ? 1 : 0) << "one line when the package changed, none otherwise";
        EXPECT_EQ(Bytes(ConfigCopy()), Bytes(packaged / "ConfigTemplate.bytes"));
        auto& progress = databases->UserProvider();
        EXPECT_EQ(databases->ConfigDatabase().LevelDates().size(),
                  static_cast<std::size_t>(release.tableSize));
        EXPECT_EQ(progress.LevelMapDates().size(), static_cast<std::size_t>(release.recordsKept));
        EXPECT_EQ(progress.LevelMapDates()[0].starsCount, 3) << "growing or shrinking never loses stars";
        EXPECT_EQ(progress.LevelMapDates()[1].starsCount, 2);
        EXPECT_EQ(progress.CurrentLevel(), release.currentLevel) << "the player stays within the table";
    }

    // A copy made before the record was kept: its bytes tell whether it is the package's.
    fs::remove(Folder() / "ConfigTemplate.bytes.source");
    log.Clear();
    // The package still has 8 levels and the copy matches it, so the start only writes the missing
    // record and reports no update.
    Reopen();
    Start();
    EXPECT_EQ(updateLines(), 0);
    EXPECT_TRUE(fs::exists(Folder() / "ConfigTemplate.bytes.source"));
    fs::remove(Folder() / "ConfigTemplate.bytes.source");
    // This copy has 5 levels and no record, so its bytes differ from the package's 8 levels and it
    // must give way.
    FileSerializer::WriteToBinaryFile(ConfigCopy(), TestSupport::MakeConfig(5));
    Reopen();
    EXPECT_EQ(Start()->ConfigDatabase().LevelDates().size(), 8U)
        << "an old copy without a record is replaced";
}

// A load that fails half way leaves the tables as they were: nothing may point into a database it dropped.
TEST_F(Storage, AFailedLoadLeavesTheTablesAsTheyWere) {
    ConfigDatabase duplicated = TestSupport::MakeConfig(12);
    // Index 5 is level "6". Renamed to "3", it makes "3" appear twice and "6" vanish, so finding
    // "6" later proves that these tables were not taken over.
    duplicated.GetContainer<LevelDataContainer>()->Data[5].levelId = "3";
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::size_t levelsAfter;
        // A damaged copy is made good from the package, so the install isn't broken. With the
        // package damaged and no copy left there is no good source, and the provider must keep its
        // earlier tables and report the fault.
        bool broken;
    };
    const std::vector<Case> cases = {
        {"a copy with a level twice", [&] { FileSerializer::WriteToBinaryFile(ConfigCopy(), duplicated); },
         12, false},
        {"a package with a level twice",
         [&] {
             FileSerializer::WriteToBinaryFile(packaged / "ConfigTemplate.bytes", duplicated);
             fs::remove(ConfigCopy());
         },
         12, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UsePackagedConfig(TestSupport::MakeConfig(12));
        // The provider is used directly, as Start would build a new one, and the test needs a
        // second Load on an object that already holds tables.
        ConfigDatabaseProvider provider;
        provider.Load();
        ASSERT_EQ(provider.AchievementsConfig().size(), 9U);
        // The damage comes after a good load, so whatever the second Load fails on meets tables
        // that are already filled.
        c.damage();
        Reopen();
        EXPECT_NO_THROW(provider.Load());
        EXPECT_EQ(provider.AchievementsConfig().size(), 9U);
        EXPECT_EQ(provider.DailyRewardData().size(), 7U);
        EXPECT_EQ(provider.LevelDates().size(), c.levelsAfter);
        EXPECT_EQ(provider.LevelDates().at("6")->levelId, "6");
        EXPECT_EQ(provider.IsBroken(), c.broken);
        fs::remove_all(Folder());
    }

    // A copy that cannot be written: the tables come from the package itself, and that is said once.
    UsePackagedConfig(TestSupport::MakeConfig(12));
    ConfigDatabaseProvider provider;
    provider.Load();
    // Without the copy, the next Load has to write one, which is the step that is refused below.
    fs::remove(ConfigCopy());
    // The notice is shared by the whole process, so failures from earlier on must be forgotten
    // before this one is counted.
    Engine::SaveFailureNotice::Instance().Reset();
    {
        // Writes are refused while this object lives, so the scope limits it to this one Load.
        const TestSupport::RefusedWrites full;
        EXPECT_NO_THROW(provider.Load());
    }
    EXPECT_EQ(provider.AchievementsConfig().size(), 9U);
    EXPECT_EQ(provider.LevelDates().size(), 12U);
    EXPECT_FALSE(provider.IsBroken());
    EXPECT_TRUE(Engine::SaveFailureNotice::Instance().IsFailing());
}

// A folder that stops taking writes (a full disk) loses nothing that is in memory: the game plays on,
// the player hears of it once, and the next save that can be written carries everything.
TEST_F(Storage, SavesThatCannotBeWrittenAreSaidOnceAndTriedAgain) {
    Engine::SaveFailureNotice::Instance().Reset();
    // Started before writes are refused, so a good file with level 1 is on disk to compare with.
    auto databases = Start();
    std::string said;
    {
        // Two saves are refused, with a changed preference in between, and together they may print
        // a single line.
        const TestSupport::RefusedWrites full;
        TestSupport::StderrCapture stderrText;
        databases->UserDatabase().SetCurrentLevel(4);
        databases->Save();
        Engine::PlayerPrefs::SetInt("TotalStarsCount", 5);
        databases->UserDatabase().SetCurrentLevel(5);
        databases->Save();
        // Read inside the scope, while the capture still exists.
        said = stderrText.Text();
    }
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("the next save tries again"), std::string::npos) << said;
    EXPECT_EQ(log.CountOf(Engine::LogType::Error), 1U);
    EXPECT_EQ(FileSerializer::ReadFromBinaryFile<UserDatabase>(ProgressFile())
                  ->GetContainer<PropertyDataContainer>()
                  ->Data[0]
                  .value,
              1)
        << "the last good save is whole";

    // Nothing is changed before this save, so the level 5 found in the file was kept in memory
    // since the refused one.
    databases->Save();
    EXPECT_EQ(FileSerializer::ReadFromBinaryFile<UserDatabase>(ProgressFile())
                  ->GetContainer<PropertyDataContainer>()
                  ->Data[0]
                  .value,
              5);
    Engine::PlayerPrefs::SetInt("TotalStarsCount", 6);
    EXPECT_FALSE(Engine::SaveFailureNotice::Instance().IsFailing());
    EXPECT_TRUE(log.Contains("Saving works again"));

    // A first start on a disk that is full already still plays, from the packaged tables.
    fs::remove_all(Folder());
    Engine::SaveFailureNotice::Instance().Reset();
    // These two live to the end of the test, so the start and the checks after it all run with
    // writes refused.
    const TestSupport::RefusedWrites full;
    TestSupport::StderrCapture stderrText;
    databases = Start();
    said = stderrText.Text();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(databases->ConfigDatabase().LevelDates().size(), 12U);
    // The progress can't be stored either, yet it exists in memory, sized to the 12 levels of the
    // packaged table.
    EXPECT_EQ(databases->UserDatabase().LevelMapDates().size(), 12U);
}

// A save killed half way leaves its temporary file; the next start removes every one of the game's own.
TEST_F(Storage, AStartRemovesTheTemporariesOfSavesThatDied) {
    Start();
    // The temporary names carry a process id. The test's own id belongs to a process that is
    // running, so a file with it must be left alone.
    const std::string living = std::to_string(::getpid());
    // The flag says whether the file stays. Removal needs all three: the name of one of the game's
    // files, the full pattern after "tmp-", and a process that is gone; "notes" fails the first.
    const std::vector<std::pair<std::string, bool>> files = {
        {".Database.bytes.tmp-4194999-0", false},
        {".Database.bytes.bak.tmp-4194999-2", false},
        {".ConfigTemplate.bytes.tmp-4194999-1", false},
        {".ConfigTemplate.bytes.source.tmp-4194999-5", false},
        {".Database.bytes.tmp-" + living + "-9", true}, // a running game's save in progress
        {".Database.bytes.tmp-interrupted", true},      // not a name the game writes
        {"notes.tmp-4194999-0", true},
    };
    for (const auto& [name, stays] : files) {
        WriteText(Folder() / name, "half a sa");
    }
    Reopen();
    EXPECT_EQ(Start()->UserDatabase().CurrentLevel(), 1);
    for (const auto& [name, stays] : files) {
        EXPECT_EQ(fs::exists(Folder() / name), stays) << name;
    }
}

TEST(Containers, AreFoundByClassAndAddedInOrder) {
    ConfigDatabase config;
    auto first = std::make_unique<LevelDataContainer>();
    // Moving the unique_ptr hands over ownership but not the object, so this address still names
    // the first container inside the database.
    const auto* firstPtr = first.get();
    config.AddContainer(std::move(first));
    config.AddContainer(std::make_unique<LevelDataContainer>());
    EXPECT_EQ(config.Containers().size(), 2U);
    // With two containers of one class, the lookup gives the one added first; a class that isn't
    // there gives null.
    EXPECT_EQ(config.GetContainer<LevelDataContainer>(), firstPtr);
    EXPECT_EQ(config.GetContainer<StarsRewardContainer>(), nullptr);

    ContainerList replacement;
    replacement.push_back(std::make_unique<StarsRewardContainer>());
    // The new list replaces the old one instead of being added to it, so the count drops from 2 to
    // 1 and firstPtr must not be used after this.
    config.RegisterContainers(std::move(replacement));
    EXPECT_EQ(config.Containers().size(), 1U);
    EXPECT_NE(config.GetContainer<StarsRewardContainer>(), nullptr);
}

} // namespace
