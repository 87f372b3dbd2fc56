/*
 * Turns a level's record into items on the field. CreateItems draws kinds, loads their templates
 * and starts a task that spawns them over the following frames; CreateNewItems puts items on show
 * at given places, taking them from the field or making them. The two share _allModels,
 * _kindsToSpawn and _shownAhead: a kind shown before its turn is noted there, and the task then
 * spawns one copy fewer. Initialization has to run before either, as both read the level records
 * through the pointer it sets.
 */
#include "game/Factory/GameFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/tasks/Awaitables.h"
#include "game/Content/PlayField.h"
#include "game/GameLogic/Model.h"
#include "game/GameLogic/ShakeDetector.h"
#include "game/GoogleSheets/GoogleSheetsSettings/ConfigRecords.h"
#include "game/Services/DataManagementService/IConfigDatabaseProvider.h"

#include <algorithm>
#include <stdexcept>

namespace Factory {

namespace {

using Content::PlayField;
// Inclusive lower bound of the drop height; RandomPosition works out the upper one.
constexpr int LowestHeight = 2;

// Throws with the item's name when the component is absent, so callers can use the result without
// a null test.
GameLogic::Model& ModelOf(Engine::GameObject& item) {
    auto* model = item.GetComponent<GameLogic::Model>();
    if (!model) {
        throw std::runtime_error("The item " + item.Name() + " has no Model");
    }
    return *model;
}

} // namespace

GameFactory::GameFactory(
    Services::ServicePtr<AssetManagement::IAssets> assets,
    Services::ServicePtr<Services::DataManagementService::IGlobalDatabaseService> globalDatabaseService,
    Services::ServicePtr<Services::PiggyBank::IPiggyBankService> piggyBankService)
    : _assets(assets), _globalDatabaseService(globalDatabaseService), _piggyBankService(piggyBankService) {}

// Keeps only the address, so the database object has to outlive its use here. Until this has run
// the pointer is null.
void GameFactory::Initialization() {
    _configDatabaseProvider = &_globalDatabaseService->ConfigDatabase();
}

void GameFactory::CreateItems(std::string level) {
    // The old task has to stop before the lists are refilled: on resuming it would take kinds off
    // the new level's list and add its own items to _allModels.
    Routines().StopAll();
    _allModels.clear();
    _kindsToSpawn.clear();
    _shownAhead.clear();
    Engine::Debug::Log("level " + level);
    _kindsToSpawn = DrawKinds(level);
    if (_kindsToSpawn.empty()) {
        return;
    }
    // The extra kind goes in last and is spawned like the drawn ones from here on. A level that
    // draws nothing has already returned, so it gets none.
    if (_piggyBankService->IsSpawnCoins(level)) {
        _kindsToSpawn.emplace_back(_piggyBankService->PiggyModelKey());
    }
    // Paths follow the order of _kindsToSpawn. SpawnKinds pairs templates[i] with the front of
    // that list, so the two orders must agree.
    std::vector<std::string> paths;
    for (const std::string& kind : _kindsToSpawn) {
        paths.push_back(PathOf(kind));
    }
    Templates templates = _assets->LoadItemsFromPath(paths);
    CreateContainer();
    // The first kind is spawned before this returns; the task then waits for the end of the frame.
    Routines().Start(SpawnKinds(std::move(templates)));
}

// Distinct kinds in the order drawn, each picked uniformly from those not drawn yet.
std::vector<std::string> GameFactory::DrawKinds(std::string_view level) const {
    const auto& record = *_configDatabaseProvider->LevelDates().at(std::string(level));
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge
    // unsigned number; 0 gives an empty draw.
    const auto count = static_cast<std::size_t>(std::max(record.itemsTypeCount, 0));
    if (record.itemsId.size() < count) {
        Engine::Debug::LogError("level " + std::string(level) + " lists fewer kinds than it plays");
        return {};
    }
    // Picks are removed from a copy, leaving the record as it is. With 5 listed kinds and a count
    // of 3, the index runs over 0 to 4, then 0 to 3, then 0 to 2.
    std::vector<std::string> candidates = record.itemsId;
    std::vector<std::string> drawn;
    for (std::size_t i = 0; i < count; ++i) {
        const auto index =
            static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(candidates.size())));
        drawn.push_back(candidates[index]);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return drawn;
}

void GameFactory::CreateContainer() {
    if (_gameObjectsParentContainer) {
        Engine::Destroy(*_gameObjectsParentContainer);
    }
    Engine::GameObject& container = Engine::GameObject::Create(ContainerName);
    container.AddComponent<GameLogic::ShakeDetector>();
    _gameObjectsParentContainer = container;
}

// The templates come by value because the coroutine outlives the call that starts it and needs
// them after each wait.
Engine::Task<> GameFactory::SpawnKinds(Templates templates) {
    const int kinds = static_cast<int>(templates.size());
    for (std::size_t i = 0; i < templates.size(); ++i) {
        if (!templates[i]) {
            throw std::runtime_error("An item kind of the level has no template");
        }
        // A copy of the kind already on show in the new-items window is one of its three.
        int copies = MAXEqualModelCount;
        if (const auto shown = std::find(_shownAhead.begin(), _shownAhead.end(), _kindsToSpawn.front());
            shown != _shownAhead.end()) {
            _shownAhead.erase(shown);
            --copies;
        }
        // Taken off before the wait, so that ShowCopyOf, when called between frames, finds here
        // only kinds whose copies are still to come.
        _kindsToSpawn.erase(_kindsToSpawn.begin());
        SpawnKind(*templates[i], kinds, copies);
        if (i + 1 < templates.size()) {
            co_await Engine::EndOfFrame();
        }
    }
    Engine::Debug::Log(std::to_string(_allModels.size()) + " AllModels count");
}

void GameFactory::SpawnKind(const Engine::Template& source, int kinds, int copies) {
    Engine::Transform& container = _gameObjectsParentContainer->GetTransform();
    for (int copy = 0; copy < copies; ++copy) {
        Engine::GameObject& item = Engine::Resources::Instantiate(source, RandomPosition(kinds),
                                                                  Engine::Random::Rotation(), &container);
        _allModels.emplace_back(ModelOf(item));
    }
}

void GameFactory::ClearModels() {
    // A task left running would go on spawning under the container destroyed below.
    Routines().StopAll();
    for (auto* list : {&_allModels, &_newModels}) {
        for (const auto& model : *list) {
            if (model) {
                model->Kill();
            }
        }
    }
    if (_gameObjectsParentContainer) {
        Engine::Destroy(*_gameObjectsParentContainer);
    }
}

Engine::Vector3 GameFactory::RandomPosition() const {
    return RandomPosition(0);
}

Engine::Vector3 GameFactory::RandomPosition(int kinds) {
    // For example, 3 kinds give a limit of 5 and heights 2 to 4, 7 kinds give 2 to 6, and 12 kinds
    // give a limit of 10 and heights 2 to 9.
    const int heightLimit = std::clamp(kinds, 5, 10);
    return {Engine::Random::Range(PlayField::MinX, PlayField::MaxX),
            static_cast<float>(Engine::Random::Range(LowestHeight, heightLimit)),
            Engine::Random::Range(PlayField::MinZ, PlayField::MaxZ)};
}

void GameFactory::CreateNewItems(std::string level, std::span<const Engine::Ref<Engine::Transform>> folders) {
    // Emptied first because FreeCopyOf passes over whatever is listed here.
    _newModels.clear();
    Engine::Debug::Log("CreateNewItems level " + level);
    std::vector<std::string> paths;
    for (const std::string& kind : _configDatabaseProvider->LevelDates().at(level)->newItemsAfterLevel) {
        paths.push_back(PathOf(kind));
    }
    const std::vector<std::string>& kinds =
        _configDatabaseProvider->LevelDates().at(level)->newItemsAfterLevel;
    const Templates templates = _assets->LoadItemsFromPath(paths);
    // Runs over the places, not the kinds: with 6 places and 2 loaded kinds, places 0 and 1 get
    // items and 2 to 5 are switched off. Kinds beyond the last place are not shown, and a missing
    // template hides its place.
    for (std::size_t i = 0; i < folders.size(); ++i) {
        const Engine::Transform& folder = folders[i].Value();
        if (i < templates.size() && templates[i]) {
            _newModels.emplace_back(ShowCopyOf(kinds[i], *templates[i], folder));
        } else {
            folder.GetGameObject().SetActive(false);
        }
    }
}

// The copy shown is one of the level's own: one lying free on the field, else one made now that the
// spawning of its kind leaves out. A kind that the level does not otherwise hold gets two more copies on the
// field, so that it too can be matched.
GameLogic::Model& GameFactory::ShowCopyOf(const std::string& kind, const Engine::Template& source,
                                          const Engine::Transform& folder) {
    // A reused item is already in _allModels, so only its place changes and the kind's count stays
    // the same.
    if (GameLogic::Model* onField = FreeCopyOf(kind)) {
        onField->GetTransform().SetPositionAndRotation(folder.Position(), Engine::Random::Rotation());
        return *onField;
    }
    GameLogic::Model& made =
        ModelOf(Engine::Resources::Instantiate(source, folder.Position(), Engine::Random::Rotation()));
    _allModels.emplace_back(made);
    // The kind's turn is still to come: the note makes SpawnKinds spawn 3 - 1 = 2 copies beside
    // this one.
    if (std::find(_kindsToSpawn.begin(), _kindsToSpawn.end(), kind) != _kindsToSpawn.end()) {
        _shownAhead.push_back(kind);
    } else {
        // There is no container yet if the level drew no kinds, since CreateItems then returns
        // before making one.
        if (!_gameObjectsParentContainer) {
            CreateContainer();
        }
        SpawnKind(source, 0, MAXEqualModelCount - 1);
    }
    return made;
}

GameLogic::Model* GameFactory::FreeCopyOf(std::string_view kind) const {
    for (const auto& model : _allModels) {
        const bool shown = std::find(_newModels.begin(), _newModels.end(), model) != _newModels.end();
        // The shown test lets a kind listed twice take two different items from the field; an item
        // whose parent is set does not count as free.
        if (model && model->key == kind && !model->parent && !shown) {
            return model.Get();
        }
    }
    return nullptr;
}

std::string GameFactory::PathOf(std::string_view kind) {
    return std::string(ItemPath) + "/" + std::string(kind);
}

} // namespace Factory
