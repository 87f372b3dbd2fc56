/*
 * Starts the real game and steers it into the level map with some levels already completed. Build
 * places two objects: the bootstrapper, which runs the game, and MapOpener, which outlives the
 * scene change and polls until level 1 is ready. MapOpener then records the progress, enters the
 * map state, and from the next frame on waits for the map in order to log where its buttons are.
 */
#include "app/demos/LevelMapDemo.h"

#include "app/demos/SeenWindows.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/RectTransform.h"
#include "game/Application/Game.h"
#include "game/Application/GameBootstrapper.h"
#include "game/Content/GameContent.h"
#include "game/Factory/IGameFactory.h"
#include "game/Factory/IMenuFactory.h"
#include "game/Services/AllServices.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"
#include "game/States/GameStateMachine.h"
#include "game/States/LevelMapState.h"
#include "game/Tools/Buttons/CustomButton.h"
#include "game/UILogic/LevelMap.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"

#include <string>

namespace Demos {

namespace {

// Once level 1 stands ready, completes the demo's levels and enters the level map.
class MapOpener final : public Engine::Component {
protected:
    // The object is made in the demo's scene but has its work to do in "Game", so it must survive
    // the change.
    void Awake() override { Engine::DontDestroyOnLoad(GetGameObject()); }

    void Update() override {
        // _done splits the component's life in two: before it is set Update waits for the level,
        // afterwards it only probes.
        if (_done) {
            ProbeOnce();
            return;
        }
        if (!Ready()) {
            return;
        }
        _done = true;
        auto& services = Services::AllServices::Container();
        auto& progress =
            services.Single<Services::DataManagementService::IGlobalDatabaseService>()->UserDatabase();
        constexpr int Stars[] = {3, 1, 2};
        // Levels count from 1 and the array from 0, and the remainder repeats the pattern: levels
        // 1 to 4 get 3, 1, 2 and 3 stars. This comes before the state change, so the progress is
        // there when the map is entered.
        for (int level = 1; level <= LevelMapDemo::CompletedLevels; ++level) {
            progress.CompleteLevel(level, Stars[(level - 1) % 3]);
        }
        Engine::Debug::Log("level map " + std::to_string(Engine::Time::FrameCount()));
        // Ready found a bootstrapper in this same frame, so the pointer is used without a check.
        const auto* bootstrapper = Engine::FindObjectOfType<Infrastructure::GameBootstrapper>();
        bootstrapper->GetGame()->StateMachine().Enter<States::LevelMapState, std::string>("Game");
    }

private:
    // Once the map has had a few frames: where a window test finds the level buttons and the bar's buttons
    // on the screen, as "probe NAME X Y" in screen pixels. A button's point lies on its face, off its number.
    void ProbeOnce() {
        const auto menu = Services::AllServices::Container().Single<Factory::IMenuFactory>();
        const Engine::Ref<UILogic::LevelMap> map = menu ? menu->LevelMap() : Engine::Ref<UILogic::LevelMap>();
        // The counter stands last so that it advances only while a map exists and is not yet
        // probed; the tenth such frame goes through.
        if (_probed || !map || ++_mapFrames < ProbeAfterFrames) {
            return;
        }
        _probed = true;
        // The first level, the last completed one, the one after it and the one beyond that, so
        // that both sides of the player's progress are covered.
        for (const int level : {1, LevelMapDemo::CompletedLevels, LevelMapDemo::CompletedLevels + 1,
                                LevelMapDemo::CompletedLevels + 2}) {
            // The children stand in level order, level 1 at index 0. The parent needs at least
            // CompletedLevels + 2 of them, each with a RectTransform, as the cast does not check.
            const auto& button = static_cast<const Engine::RectTransform&>(
                map->levelsParent->GetChild(static_cast<std::size_t>(level - 1)));
            const Engine::Rect place = button.ScreenRect();
            // For a button of 100 by 80 at (200, 300) this gives the point (217, 340).
            Probe("level" + std::to_string(level),
                  {place.x + 0.17F * place.width, place.y + 0.5F * place.height});
        }
        // Naming std::pair in the first entry fixes the element type, which lets the others be
        // plain braces.
        for (const auto& [name, button] : {std::pair{"lobbyBtn", map->lobbyBtn},
                                           {"achievementsBtn", map->achievementsBtn},
                                           {"marketBtn", map->marketBtn}}) {
            const Engine::Rect place =
                static_cast<const Engine::RectTransform&>(button->GetTransform()).ScreenRect();
            // Midway across and a fifth of the way up from the bottom edge.
            Probe(name, {place.x + 0.5F * place.width, place.y + 0.2F * place.height});
        }
    }
    static void Probe(const std::string& name, Engine::Vector2 point) {
        // The casts drop the fraction: 217.8 is logged as 217.
        Engine::Debug::Log("probe " + name + " " + std::to_string(static_cast<int>(point.x)) + " " +
                           std::to_string(static_cast<int>(point.y)));
    }

    [[nodiscard]] bool Ready() const {
        auto& services = Services::AllServices::Container();
        const auto factory = services.Single<Factory::IGameFactory>();
        const auto windows = services.Single<UIManagement::UIWindows::IWindowsService>();
        // The order matters: both services are tested before they are used, since Update may run
        // before the game has registered them. An empty model list means that the level's items
        // are not there yet.
        return factory && windows && Engine::SceneManager::GetActiveScene().Name() == "Game" &&
               !factory->AllModels().empty() && windows->IsLoad() && windows->CanOpen() &&
               Engine::FindObjectOfType<Infrastructure::GameBootstrapper>();
    }

    static constexpr int ProbeAfterFrames = 10;
    bool _done = false;
    bool _probed = false;
    int _mapFrames = 0;
};

// Resources and the record of seen windows are in place before the bootstrapper exists, so the
// game finds both when it starts.
void Build() {
    Content::RegisterResources(Engine::ResourceStore::Current());
    // The first levels' new items and tutorials were seen in an earlier run: nothing stands open when the map
    // is entered.
    RecordLevelStartWindowsSeen();
    Engine::GameObject::Create("MapOpener").AddComponent<MapOpener>();
    Engine::GameObject::Create("GameBootstrapper").AddComponent<Infrastructure::GameBootstrapper>();
}

} // namespace

void LevelMapDemo::Register(Engine::Scenes& scenes) {
    // The game's own scenes are needed too, because the bootstrapper goes on into them from the
    // demo's scene.
    Content::RegisterScenes(scenes);
    scenes.Register(std::string(SceneName), Build);
}

} // namespace Demos
