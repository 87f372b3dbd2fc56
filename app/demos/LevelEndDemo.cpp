#include "app/demos/LevelEndDemo.h"

#include "app/demos/SeenWindows.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/Scenes.h"
#include "game/Application/GameBootstrapper.h"
#include "game/Content/GameContent.h"
#include "game/Factory/IGameFactory.h"
#include "game/Services/AllServices.h"
#include "game/Services/IGameLogic.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"

#include <string>

namespace Demos {

namespace {

// Seconds left when the level is won: three stars.
constexpr float WinningTime = 110.0F;
// Seconds left that the countdown runs out from.
constexpr float LastMoment = 0.5F;
// The stars-bonus bar one level short of its first gift of ten stars.
constexpr int StarsBeforeGift = 8;

// Ends the level once its items are all on the field and no window is open.
class LevelEnder final : public Engine::Component {
public:
    bool win = true;

protected:
    void Awake() override { Engine::DontDestroyOnLoad(GetGameObject()); }

    void Update() override {
        if (_done || !Ready()) {
            return;
        }
        _done = true;
        Engine::Debug::Log("level end " + std::to_string(Engine::Time::FrameCount()));
        auto& services = Services::AllServices::Container();
        const auto logic = services.Single<Services::IGameLogic>();
        if (!win) {
            logic->SetCurTimer(LastMoment);
            return;
        }
        logic->SetCurTimer(WinningTime);
        logic->CreateCompleteLevelWindow();
    }

private:
    // The level's items have been spawned a while ago and the windows of its start are through.
    [[nodiscard]] bool Ready() {
        auto& services = Services::AllServices::Container();
        const auto factory = services.Single<Factory::IGameFactory>();
        const auto windows = services.Single<UIManagement::UIWindows::IWindowsService>();
        if (!factory || !windows || Engine::SceneManager::GetActiveScene().Name() != "Game" ||
            factory->AllModels().empty() || !windows->IsLoad() || !windows->CanOpen()) {
            _readyFrames = 0;
            return false;
        }
        return ++_readyFrames > SettleFrames;
    }

    static constexpr int SettleFrames = 60;
    int _readyFrames = 0;
    bool _done = false;
};

void Build(bool win) {
    Content::RegisterResources(Engine::ResourceStore::Current());
    if (win) {
        Engine::PlayerPrefs::SetInt("TotalStarsCount", StarsBeforeGift);
    }
    // The first levels' new items and tutorials were seen in an earlier run: the level's end follows its
    // start at once.
    RecordLevelStartWindowsSeen();
    Engine::GameObject::Create("LevelEnder").AddComponent<LevelEnder>().win = win;
    // As the game's start scene: the bootstrapper then goes on into the game.
    Engine::GameObject::Create("GameBootstrapper").AddComponent<Infrastructure::GameBootstrapper>();
}

} // namespace

void LevelEndDemo::RegisterWin(Engine::Scenes& scenes) {
    Content::RegisterScenes(scenes);
    scenes.Register(std::string(WinScene), [] { Build(true); });
}

void LevelEndDemo::RegisterFail(Engine::Scenes& scenes) {
    Content::RegisterScenes(scenes);
    scenes.Register(std::string(FailScene), [] { Build(false); });
}

} // namespace Demos
