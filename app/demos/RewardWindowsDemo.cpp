#include "app/demos/RewardWindowsDemo.h"

#include "app/demos/SeenWindows.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/Scenes.h"
#include "game/Application/GameBootstrapper.h"
#include "game/Content/GameContent.h"
#include "game/Factory/IGameFactory.h"
#include "game/Services/AchievementsService/IAchievementsService.h"
#include "game/Services/AllServices.h"
#include "game/Services/DataManagementService/IConfigDatabaseProvider.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"
#include "game/Services/PiggyBank/IPiggyBankService.h"
#include "game/Services/PiggyBank/PiggyBankService.h"
#include "game/UIManagement/GameWindows/AchievementWindow.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"

#include <string>

namespace Demos {

namespace {

using Services::DataManagementService::AchievementsData;
using Services::DataManagementService::AchievementsStatus;
using Services::DataManagementService::AchievementsType;

enum class Shown : std::uint8_t { Achievements, Piggy };

Services::DataManagementService::IGlobalDatabaseService& Database() {
    return *Services::AllServices::Container()
                .Single<Services::DataManagementService::IGlobalDatabaseService>();
}

// The achievements in each of their states, as a player some way into the game has them.
void SeedAchievements() {
    auto& records = Database().UserDatabase().AchievementsDates();
    const auto& config = Database().ConfigDatabase().AchievementsConfig();
    const auto service =
        Services::AllServices::Container().Single<Services::AchievementsService::IAchievementsService>();
    const auto ladder = [&config](AchievementsType type) -> const auto& {
        for (const auto& row : config) {
            if (row.achievementsType == type) {
                return row.goalValues;
            }
        }
        return config.front().goalValues;
    };
    const auto onGoal = [&records, &ladder](AchievementsType type, std::size_t index) -> AchievementsData& {
        AchievementsData& record = records.at(static_cast<std::size_t>(type));
        record.goalIndex = static_cast<int>(index);
        record.goalValue = ladder(type).at(index);
        return record;
    };
    // Claimable at the last goal: its claim completes it.
    const std::size_t lastLevelGoal = ladder(AchievementsType::PassLevels).size() - 1;
    onGoal(AchievementsType::PassLevels, lastLevelGoal);
    service->IncreaseAchievementProgress(AchievementsType::PassLevels,
                                         ladder(AchievementsType::PassLevels).back());
    // Past two goals at once: claimable, and claimable again after the claim.
    service->IncreaseAchievementProgress(AchievementsType::GetStars,
                                         ladder(AchievementsType::GetStars).at(1) + 3);
    // On its way to the first goal.
    service->IncreaseAchievementProgress(AchievementsType::CollectItems,
                                         ladder(AchievementsType::CollectItems).front() / 3);
    // All goals claimed before.
    AchievementsData& done =
        onGoal(AchievementsType::UseShuffle, ladder(AchievementsType::UseShuffle).size() - 1);
    done.value = done.goalValue + 7;
    done.status = AchievementsStatus::Finished;
}

// Opens the demo's window once the level's items are all on the field and no window is open.
class RewardWindowsDirector final : public Engine::Component {
public:
    Shown shown = Shown::Achievements;

protected:
    void Awake() override { Engine::DontDestroyOnLoad(GetGameObject()); }

    void Update() override {
        if (_done || Engine::SceneManager::GetActiveScene().Name() != "Game") {
            return;
        }
        if (shown == Shown::Piggy) {
            // Before the level's items have fallen: the level opens the full bank's window by itself.
            _done = true;
            Services::AllServices::Container().Single<Services::PiggyBank::IPiggyBankService>()->SetBank(
                Services::PiggyBank::PiggyBankService::Capacity);
            Engine::Debug::Log("demo window PiggyBankWindow");
            return;
        }
        if (!Ready()) {
            return;
        }
        _done = true;
        SeedAchievements();
        Engine::Debug::Log("demo window AchievementWindow");
        Services::AllServices::Container()
            .Single<UIManagement::UIWindows::IWindowsService>()
            ->OpenInCurrentLayer<UIManagement::GameWindows::AchievementWindow>();
    }

private:
    [[nodiscard]] bool Ready() {
        auto& services = Services::AllServices::Container();
        const auto factory = services.Single<Factory::IGameFactory>();
        const auto windows = services.Single<UIManagement::UIWindows::IWindowsService>();
        if (!factory || !windows || factory->AllModels().empty() || !windows->IsLoad() ||
            !windows->CanOpen()) {
            _readyFrames = 0;
            return false;
        }
        return ++_readyFrames > SettleFrames;
    }

    static constexpr int SettleFrames = 60;
    int _readyFrames = 0;
    bool _done = false;
};

void Build(Shown shown) {
    Content::RegisterResources(Engine::ResourceStore::Current());
    // The first levels' new items and tutorials were seen in an earlier run: nothing else opens over the
    // demo's window.
    RecordLevelStartWindowsSeen();
    Engine::GameObject::Create("RewardWindowsDirector").AddComponent<RewardWindowsDirector>().shown = shown;
    // As the game's start scene: the bootstrapper then goes on into the game.
    Engine::GameObject::Create("GameBootstrapper").AddComponent<Infrastructure::GameBootstrapper>();
}

} // namespace

void RewardWindowsDemo::RegisterAchievements(Engine::Scenes& scenes) {
    Content::RegisterScenes(scenes);
    scenes.Register(std::string(AchievementsScene), [] { Build(Shown::Achievements); });
}

void RewardWindowsDemo::RegisterPiggy(Engine::Scenes& scenes) {
    Content::RegisterScenes(scenes);
    scenes.Register(std::string(PiggyScene), [] { Build(Shown::Piggy); });
}

} // namespace Demos
