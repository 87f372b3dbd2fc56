#include "game/Content/GameContent.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/Scenes.h"
#include "game/Application/GameBootstrapper.h"
#include "game/UILogic/PreloaderHud.h"
#include "game/UIManagement/UIWindows/Factory/WindowsStaticData.h"

namespace Content {

namespace {

void BuildStartScene() {
    Engine::GameObject::Create("GameBootstrapper").AddComponent<Infrastructure::GameBootstrapper>();
    Engine::GameObject::Create("Preloader").AddComponent<UILogic::PreloaderHud>();
}

// Filled by the scenes' own content as it arrives: cameras, the play field, the tap detector.
void BuildEmptyScene() {}

} // namespace

void RegisterScenes(Engine::Scenes& scenes) {
    scenes.Register("Start", BuildStartScene);
    scenes.Register("Lobby", BuildEmptyScene);
    scenes.Register("LevelMap", BuildEmptyScene);
    scenes.Register("Game", BuildEmptyScene);
}

void RegisterResources(Engine::ResourceStore& resources) {
    using UIManagement::UIWindows::Factory::WindowsStaticData;
    resources.RegisterAsset<WindowsStaticData>(std::string(WindowsStaticData::ResourcePath),
                                               [] { return std::make_shared<WindowsStaticData>(); });
}

} // namespace Content
