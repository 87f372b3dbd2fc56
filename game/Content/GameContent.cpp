/*
 * Connects the content builders to the engine through two registries: scene names are tied to
 * functions that create the scene's objects, and resource paths to templates and one data asset.
 * Registering the scenes creates none of their objects; that work sits in the builder functions
 * handed over. The windows go a step further than the other templates: their registration calls
 * also return entries, which are gathered into one list and published as the windows' static data.
 */
#include "game/Content/GameContent.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderSettings.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/Scenes.h"
#include "game/Application/GameBootstrapper.h"
#include "game/Content/Ads/HouseAdPresenter.h"
#include "game/Content/Effects/EffectTemplates.h"
#include "game/Content/Holders/HolderTemplates.h"
#include "game/Content/Hud/HudTemplate.h"
#include "game/Content/Items/ItemTemplates.h"
#include "game/Content/Lobby/LevelMapTemplate.h"
#include "game/Content/Lobby/LobbyTemplate.h"
#include "game/Content/PlayField.h"
#include "game/Content/Windows/AchievementWindowTemplate.h"
#include "game/Content/Windows/AddCellWindowTemplate.h"
#include "game/Content/Windows/DailyRewardWindowTemplate.h"
#include "game/Content/Windows/ErrorWindowTemplate.h"
#include "game/Content/Windows/ExitGameWindowTemplate.h"
#include "game/Content/Windows/FirstFailWindowTemplate.h"
#include "game/Content/Windows/FreeCoinsWindowTemplate.h"
#include "game/Content/Windows/LangWindowTemplate.h"
#include "game/Content/Windows/MarketWindowTemplate.h"
#include "game/Content/Windows/NewGamesWindowTemplate.h"
#include "game/Content/Windows/NewItemsWindowTemplate.h"
#include "game/Content/Windows/PauseWindowTemplate.h"
#include "game/Content/Windows/PiggyBankWindowTemplate.h"
#include "game/Content/Windows/RateOurGameWindowTemplate.h"
#include "game/Content/Windows/SecondFailWindowTemplate.h"
#include "game/Content/Windows/SettingsWindowTemplate.h"
#include "game/Content/Windows/TutorialWindowTemplate.h"
#include "game/Content/Windows/UIManagementTemplates.h"
#include "game/Content/Windows/WinLevelWindowTemplate.h"
#include "game/GameLogic/Model.h"
#include "game/GameLogic/SelectItem.h"
#include "game/UILogic/PreloaderHud.h"
#include "game/UIManagement/UIWindows/Factory/WindowsStaticData.h"

#include <vector>

namespace Content {

namespace {

// Makes two separate root objects, the bootstrapper first and then the preloader. Neither is given
// a reference to the other here.
void BuildStartScene() {
    Engine::GameObject::Create("GameBootstrapper").AddComponent<Infrastructure::GameBootstrapper>();
    Engine::GameObject::Create("Preloader").AddComponent<UILogic::PreloaderHud>();
}

// Filled by the scenes' own content as it arrives: cameras, overlays.
void BuildEmptyScene() {}

// The game scene: the walled field under its top-down camera, and the tap detector. Items shown in a window
// are drawn above it.
void BuildGameScene() {
    PlayField::Build();
    // The setting takes a bit mask, while the constant is a layer's index, hence the shift: index
    // 5 would give 1U << 5 = 32. The new-items stands are put on this same layer by their holder
    // template, so changing the layer in one place only would leave them behind the window.
    Engine::RenderSettings::SetAboveUiLayers(1U << GameLogic::Model::NewItemsLayer);
    Engine::GameObject::Create("SelectItem").AddComponent<GameLogic::SelectItem>();
}

} // namespace

// The names are the keys of the scenes, so a renamed scene must be renamed wherever it is loaded.
// Lobby and LevelMap share the builder that creates nothing.
void RegisterScenes(Engine::Scenes& scenes) {
    scenes.Register("Start", BuildStartScene);
    scenes.Register("Lobby", BuildEmptyScene);
    scenes.Register("LevelMap", BuildEmptyScene);
    scenes.Register("Game", BuildGameScene);
}

// Runs in two stages: templates that need nothing further are registered first, then the windows,
// whose entries are collected for the asset at the end. A new window needs its line in that list,
// because the asset is built from the list alone.
void RegisterResources(Engine::ResourceStore& resources) {
    using UIManagement::UIWindows::Factory::WindowsStaticData;
    RegisterItemTemplates(resources);
    RegisterEffectTemplates(resources);
    RegisterHudTemplate(resources);
    RegisterLobbyTemplate(resources);
    Lobby::RegisterLevelMapTemplate(resources);
    RegisterHolderTemplates(resources);
    Windows::RegisterUIRoot(resources);
    Windows::RegisterWaitingScreen(resources);
    Ads::HouseAdPresenter::Register(resources);
    // The game's windows join the list as their classes arrive.
    const std::vector<UIManagement::UIWindows::Factory::WindowTemplate> windows{
        Windows::RegisterWinLevelWindow(resources),
        Windows::RegisterFirstFailWindow(resources),
        Windows::RegisterSecondFailWindow(resources),
        Windows::RegisterAddCellWindow(resources),
        Windows::NewItemsWindowTemplate(),
        Windows::RegisterDailyRewardWindow(resources),
        Windows::RegisterAchievementWindow(resources),
        Windows::RegisterPiggyBankWindow(resources),
        Windows::RegisterExitGameWindow(resources),
        Windows::RegisterErrorWindow(resources),
        Windows::RegisterPauseWindow(resources),
        Windows::RegisterSettingsWindow(resources),
        Windows::RegisterLangWindow(resources),
        Windows::RegisterMarketWindow(resources),
        Windows::RegisterFreeCoinsWindow(resources),
        Windows::RegisterTutorialWindow(resources),
        Windows::RegisterNewGamesWindow(resources),
        Windows::RegisterRateOurGameWindow(resources),
    };
    // The lambda captures the list by value because the local vector is gone once this function
    // returns; a reference would dangle if the asset were made later. Each call of the lambda
    // builds a new WindowsStaticData from that copy.
    resources.RegisterAsset<WindowsStaticData>(std::string(WindowsStaticData::ResourcePath), [windows] {
        return std::make_shared<WindowsStaticData>(windows);
    });
}

} // namespace Content
