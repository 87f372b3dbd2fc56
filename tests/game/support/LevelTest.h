#pragma once

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/Factory/IGameFactory.h"
#include "game/Factory/IHolderFactory.h"
#include "game/GameLogic/Model.h"
#include "game/GameLogic/ModelHolder.h"
#include "game/Services/CollectService/ICollector.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"
#include "game/Services/IGameLogic.h"
#include "game/Services/ModelHoldersService/IHolder.h"
#include "game/States/GameLoopState.h"
#include "game/States/GameStateMachine.h"
#include "game/Tools/Buttons/CustomButton.h"
#include "game/UIManagement/GameWindows/NewItemsWindow.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"
#include "tests/game/support/FakeServices.h"
#include "tests/game/support/GameTest.h"

#include <algorithm>
#include <string>
#include <vector>

namespace TestSupport {

// The game launched on a fresh data folder, as a player's first launch: straight into level 1, with the HUD,
// the eight cells and the level's items, through the game's own services.
class LevelTest : public GameTest {
protected:
    using ModelRef = Engine::Ref<GameLogic::Model>;

    // A level start is reported to the analytics, whose service this registers ahead of the game's own.
    LevelTest() {
        Registry().RegisterSingle<Services::FirebaseService::IAnalyticService>(
            std::make_unique<testing::NiceMock<MockAnalyticService>>());
    }

    // Launches and steps until the level's items have all been spawned, and past the new-items window of the
    // first level, whose play button it taps as a player would.
    void StartFirstLevel() {
        Launch();
        StepUntilSpawned();
        PassNewItems();
    }

    // Steps until the current level's new-items window has opened, when the level brings one not shown yet.
    void StepUntilNewItemsOpen() {
        const std::string level = std::to_string(Progress().CurrentLevel());
        const auto& database = *Registry().Single<Services::DataManagementService::IGlobalDatabaseService>();
        const auto& windows = *Registry().Single<UIManagement::UIWindows::IWindowsService>();
        const bool due =
            database.ShowNewItemsWindow(level) &&
            (NewItems() || !windows.WasTheWindowOpen<UIManagement::GameWindows::NewItemsWindow>(level));
        for (int frame = 0; frame < 240 && due && !NewItems(); ++frame) {
            Step();
        }
    }

    // The new-items window, once its play button can be pressed; null while it is not open.
    [[nodiscard]] static UIManagement::GameWindows::NewItemsWindow* NewItems() {
        return dynamic_cast<UIManagement::GameWindows::NewItemsWindow*>(
            Registry().Single<UIManagement::UIWindows::IWindowsService>()->TopmostWindow().Get());
    }

    // Taps the button where it is on the screen, through the event system.
    void TapButton(const Engine::Button& button) {
        platform->InjectTap(
            dynamic_cast<const Engine::RectTransform&>(button.GetTransform()).ScreenPosition());
        Step();
    }

    // When the level opens the new-items window, waits until its items stand ready, taps play and waits until
    // the items have dropped and the window has gone.
    void PassNewItems() {
        using Stage = UIManagement::GameWindows::NewItemsWindow::Stage;
        auto& windows = *Registry().Single<UIManagement::UIWindows::IWindowsService>();
        StepUntilNewItemsOpen();
        if (!NewItems()) {
            return;
        }
        for (int frame = 0; frame < 600 && NewItems()->CurrentStage() != Stage::Ready; ++frame) {
            Step();
        }
        ASSERT_EQ(NewItems()->CurrentStage(), Stage::Ready) << "the new items never stood ready";
        TapButton(*NewItems()->playButton->button);
        for (int frame = 0; frame < 600 && !windows.CanOpen(); ++frame) {
            Step();
        }
        ASSERT_TRUE(windows.CanOpen()) << "the new-items window did not close";
    }

    // Plays another level as the map's level buttons do: the level becomes the current one and the level
    // starts again in the game scene.
    void PlayLevel(int level) {
        Progress().SetCurrentLevel(level);
        log.Clear();
        Machine().Enter<States::GameLoopState>();
        StepUntilSpawned();
        PassNewItems();
    }

    void StepUntilSpawned() {
        for (int frame = 0; frame < 240 && !log.Contains(" AllModels count"); ++frame) {
            Step();
        }
        ASSERT_TRUE(log.Contains(" AllModels count")) << "the level's items were not all spawned";
    }

    [[nodiscard]] States::GameStateMachine& Machine() const {
        return Bootstrapper()->GetGame()->StateMachine();
    }
    [[nodiscard]] static Services::DataManagementService::IUserDatabaseProvider& Progress() {
        return Registry().Single<Services::DataManagementService::IGlobalDatabaseService>()->UserDatabase();
    }
    [[nodiscard]] static Services::CollectService::ICollector& Collector() {
        return *Registry().Single<Services::CollectService::ICollector>();
    }
    [[nodiscard]] static Services::ModelHoldersService::IHolder& Holder() {
        return *Registry().Single<Services::ModelHoldersService::IHolder>();
    }
    [[nodiscard]] static Services::IGameLogic& Logic() { return *Registry().Single<Services::IGameLogic>(); }
    [[nodiscard]] static UIManagement::UIWindows::IWindowsService& Windows() {
        return *Registry().Single<UIManagement::UIWindows::IWindowsService>();
    }
    // The name of the topmost window's object (its class), or "" when none is open.
    [[nodiscard]] static std::string TopmostWindowName() {
        const auto window = Windows().TopmostWindow();
        return window ? window->GetGameObject().Name() : std::string();
    }
    [[nodiscard]] static Factory::IGameFactory& Items() {
        return *Registry().Single<Factory::IGameFactory>();
    }
    [[nodiscard]] static const std::vector<Engine::Ref<GameLogic::ModelHolder>>& Cells() {
        return Registry().Single<Factory::IHolderFactory>()->ModelHolders();
    }

    // The level's kinds in the order they were spawned.
    [[nodiscard]] static std::vector<std::string> Kinds() {
        std::vector<std::string> kinds;
        for (const ModelRef& model : Items().AllModels()) {
            if (model && std::find(kinds.begin(), kinds.end(), model->key) == kinds.end()) {
                kinds.push_back(model->key);
            }
        }
        return kinds;
    }

    // An item of the kind that lies free on the field.
    [[nodiscard]] static GameLogic::Model& FreeItem(const std::string& key) {
        for (const ModelRef& model : Items().AllModels()) {
            if (model && model->key == key && !model->parent) {
                return *model;
            }
        }
        throw std::logic_error("no free item of " + key);
    }

    // The keys of the row, cell by cell, up to the last busy one ("" for an empty cell).
    [[nodiscard]] static std::vector<std::string> RowKeys() {
        std::vector<std::string> keys;
        for (const auto& cell : Cells()) {
            keys.push_back(cell->IsBusy() ? cell->CurrentModel()->key : "");
        }
        while (!keys.empty() && keys.back().empty()) {
            keys.pop_back();
        }
        return keys;
    }
};

} // namespace TestSupport
