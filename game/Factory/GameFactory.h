#pragma once

#include "engine/resources/Template.h"
#include "game/AssetManagement/IAssets.h"
#include "game/Factory/IGameFactory.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/PiggyBank/IPiggyBankService.h"
#include "game/Services/ServicePtr.h"

#include <memory>
#include <vector>

namespace Services::DataManagementService {
class IConfigDatabaseProvider;
}

namespace Factory {

// A level holds three items of each of its kinds, drawn at random from the kinds its record lists, plus
// three gold coins when the piggy bank says so. They drop from above the field one kind per frame; a new
// level, and clearing the board, stop the spawning of the one before. The new-items window shows copies
// that count among those three.
class GameFactory final : public IGameFactory {
public:
    static constexpr std::string_view ItemPath = "Models/ItemsForLevel";
    static constexpr int MAXEqualModelCount = 3;
    static constexpr const char* ContainerName = "ObjectsContainer";

    GameFactory(
        Services::ServicePtr<AssetManagement::IAssets> assets,
        Services::ServicePtr<Services::DataManagementService::IGlobalDatabaseService> globalDatabaseService,
        Services::ServicePtr<Services::PiggyBank::IPiggyBankService> piggyBankService);

    void Initialization() override;

    void CreateItems(std::string level) override;
    [[nodiscard]] std::vector<Engine::Ref<GameLogic::Model>>& AllModels() override { return _allModels; }
    [[nodiscard]] const std::vector<Engine::Ref<GameLogic::Model>>& NewModels() const override {
        return _newModels;
    }
    void ClearModels() override;
    [[nodiscard]] Engine::Vector3 RandomPosition() const override;
    void CreateNewItems(std::string level, std::span<const Engine::Ref<Engine::Transform>> folders) override;
    void ClearNewModels() override { _newModels.clear(); }

    // A point above the field to spawn from: the more kinds a level has, the higher its items may start
    // (whole heights from 2 up to, but not including, the kinds' count kept within 5 and 10).
    [[nodiscard]] static Engine::Vector3 RandomPosition(int kinds);

    // The object that holds the items on the field, while there is one.
    [[nodiscard]] Engine::Ref<Engine::GameObject> ObjectsContainer() const {
        return _gameObjectsParentContainer;
    }

private:
    using Templates = std::vector<std::shared_ptr<const Engine::Template>>;

    [[nodiscard]] std::vector<std::string> DrawKinds(std::string_view level) const;
    void CreateContainer();
    Engine::Task<> SpawnKinds(Templates templates);
    void SpawnKind(const Engine::Template& source, int kinds, int copies);
    GameLogic::Model& ShowCopyOf(const std::string& kind, const Engine::Template& source,
                                 const Engine::Transform& folder);
    [[nodiscard]] GameLogic::Model* FreeCopyOf(std::string_view kind) const;
    [[nodiscard]] static std::string PathOf(std::string_view kind);

    Services::ServicePtr<AssetManagement::IAssets> _assets;
    Services::ServicePtr<Services::DataManagementService::IGlobalDatabaseService> _globalDatabaseService;
    Services::ServicePtr<Services::PiggyBank::IPiggyBankService> _piggyBankService;
    const Services::DataManagementService::IConfigDatabaseProvider* _configDatabaseProvider = nullptr;
    std::vector<Engine::Ref<GameLogic::Model>> _allModels;
    std::vector<Engine::Ref<GameLogic::Model>> _newModels;
    // The level's kinds not spawned yet, next first, and those of them with a copy already on show.
    std::vector<std::string> _kindsToSpawn;
    std::vector<std::string> _shownAhead;
    Engine::Ref<Engine::GameObject> _gameObjectsParentContainer;
};

} // namespace Factory
