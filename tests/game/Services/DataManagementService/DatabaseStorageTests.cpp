#include "engine/app/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/Services/DataManagementService/DatabaseProvideServiceMono.h"
#include "game/Services/DataManagementService/DatabaseSchema.h"
#include "game/Services/DataManagementService/FileSerializer.h"
#include "game/Services/DataManagementService/GlobalDatabaseService.h"
#include "tests/game/support/ConfigFixture.h"
#include "tests/support/HeadlessApp.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace {

using namespace Services::DataManagementService;
namespace fs = std::filesystem;

std::vector<std::byte> Bytes(const fs::path& path) {
    return Engine::ReadFile(path).value();
}

void WriteText(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The game's databases on a fresh data folder, with a packaged configuration of 12 levels.
class Storage : public TestSupport::HeadlessAppTest {
protected:
    Storage() { UsePackagedConfig(TestSupport::MakeConfig(12)); }

    void UsePackagedConfig(const ConfigDatabase& config) {
        packaged = dataFolder.Path() / "packaged";
        fs::create_directories(packaged);
        FileSerializer::WriteToBinaryFile(packaged / "ConfigTemplate.bytes", config);
        Reopen();
    }
    // A new launch of the game on the same data folder.
    void Reopen() {
        resourcesFolder = packaged;
        Restart();
    }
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
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "<color=green>Save Database</color>"), 1);

    auto& progress = databases->UserProvider();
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
    fs::remove(packaged / "ConfigTemplate.bytes");
    Reopen();
    const auto databases = Start();
    EXPECT_TRUE(log.Contains("<color=green>Load ConfigTemplate</color>"));
    EXPECT_TRUE(log.Contains("<color=green>Load Database</color>"));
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
    EXPECT_EQ(DatabaseSchema().Write(*reread).value(), saved);
    const auto& days = reread->GetContainer<DailyRewardDataContainer>()->Data;
    EXPECT_EQ(days[2].RewardEnumState, DailyRewardEnumState::Claimed);
    EXPECT_EQ(reread->GetContainer<PropertyDataContainer>()->Data[1].value, 350);

    const ConfigDatabase full = TestSupport::MakeConfig(108);
    const auto configBytes = DatabaseSchema().Write(full).value();
    const auto configBack = DatabaseSchema().Read<ConfigDatabase>(configBytes).value();
    EXPECT_EQ(DatabaseSchema().Write(configBack).value(), configBytes);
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
    carrier.AddComponent<DatabaseProvideServiceMono>().DatabaseServices = {&databases->UserProvider()};
    databases->UserDatabase().SetCurrentLevel(3);
    log.Clear();
    platform->InjectFocus(false);
    Step();
    EXPECT_TRUE(log.Contains("<color=green>Save Database</color>"));
    EXPECT_EQ(FileSerializer::ReadFromBinaryFile<UserDatabase>(ProgressFile())
                  ->GetContainer<PropertyDataContainer>()
                  ->Data[0]
                  .value,
              3);
    log.Clear();
    platform->InjectFocus(true);
    Step();
    EXPECT_FALSE(log.Contains("Save Database"));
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
    const std::vector<Damage> damages = {
        {"empty", [](const fs::path& p) { WriteText(p, ""); }},
        {"truncated", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 2); }},
        {"garbage", [](const fs::path& p) { WriteText(p, "not a save file at all"); }},
    };
    for (const Damage& damage : damages) {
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
        EXPECT_EQ(databases->UserDatabase().CurrentLevel(), 6) << damage.what;
        EXPECT_TRUE(fs::exists(Folder() / "Database.bytes.corrupt"))
            << damage.what << ": the damaged file is kept";
    }
}

TEST_F(Storage, WithoutABackupADamagedFileGivesDefaultsAndEveryDamageIsKept) {
    Start();
    fs::remove(Folder() / "Database.bytes.bak");
    WriteText(ProgressFile(), "damaged once");
    EXPECT_EQ(Start()->UserDatabase().CurrentLevel(), 1);
    fs::remove(Folder() / "Database.bytes.bak");
    WriteText(ProgressFile(), "damaged twice");
    Start();
    EXPECT_TRUE(fs::exists(Folder() / "Database.bytes.corrupt"));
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
    WriteText(ConfigCopy(), "broken tables");
    log.Clear();
    const auto databases = Start();
    EXPECT_TRUE(log.Contains("File template written to hd"));
    EXPECT_EQ(databases->ConfigDatabase().LevelDates().size(), 12U);
    EXPECT_FALSE(databases->ConfigProvider().IsBroken());
}

TEST_F(Storage, AMissingPackageOnAFirstStartIsReportedAsABrokenInstall) {
    fs::remove(packaged / "ConfigTemplate.bytes");
    Reopen();
    const auto databases = Start();
    EXPECT_TRUE(databases->ConfigProvider().IsBroken());
    EXPECT_TRUE(log.Contains("installed incompletely"));
    EXPECT_EQ(databases->ConfigDatabase().LevelDates().size(), 0U);
}

TEST_F(Storage, TheLevelTableFollowsTheStoredBranchAtEveryRead) {
    const auto databases = Start();
    const LevelTable* base = &databases->ConfigDatabase().LevelDates();
    EXPECT_EQ(base->at("1")->itemsId.front(), "apple");
    Engine::PlayerPrefs::SetString("Korvane_ComplexityBranch", "B");
    EXPECT_EQ(databases->ConfigDatabase().LevelDates().at("1")->itemsId.front(), "b_apple");
    Engine::PlayerPrefs::SetString("Korvane_ComplexityBranch", "Base");
    EXPECT_EQ(&databases->ConfigDatabase().LevelDates(), base);
}

TEST(Containers, AreFoundByClassAndAddedInOrder) {
    ConfigDatabase config;
    auto first = std::make_unique<LevelDataContainer>();
    const auto* firstPtr = first.get();
    config.AddContainer(std::move(first));
    config.AddContainer(std::make_unique<LevelDataContainer>());
    EXPECT_EQ(config.Containers().size(), 2U);
    EXPECT_EQ(config.GetContainer<LevelDataContainer>(), firstPtr);
    EXPECT_EQ(config.GetContainer<StarsRewardContainer>(), nullptr);

    ContainerList replacement;
    replacement.push_back(std::make_unique<StarsRewardContainer>());
    config.RegisterContainers(std::move(replacement));
    EXPECT_EQ(config.Containers().size(), 1U);
    EXPECT_NE(config.GetContainer<StarsRewardContainer>(), nullptr);
}

} // namespace
