/*
 * Compares the row, the level's items, the coins and the save file with rules the game has to
 * keep, and returns the first broken one as text, or nullopt. The four parts run in a fixed order,
 * and a failure in one leaves the later ones unrun for that call. Two parts remember the call
 * before: the items' check keeps where each item was, to judge those that have gone since, and the
 * save's check keeps the file's time and size, to read a save once. A part passes while the
 * services or the file it needs are absent.
 */
#include "game/Bot/BotInvariants.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"
#include "engine/core/World.h"
#include "game/Bot/BotGame.h"
#include "game/Factory/IGameFactory.h"
#include "game/GameLogic/Model.h"
#include "game/GameLogic/ModelHolder.h"
#include "game/Services/CollectService/ICollector.h"
#include "game/Services/DataManagementService/DatabaseVariables.h"
#include "game/Services/DataManagementService/FileSerializer.h"
#include "game/Services/DataManagementService/UserContainers.h"
#include "game/Services/ModelHoldersService/IHolder.h"

#include <algorithm>
#include <set>
#include <system_error>

namespace Bot {

namespace {

using GameLogic::Model;

std::string Broken(const char* invariant, const std::string& seen) {
    return std::string(invariant) + ": " + seen;
}

std::string Describe(const Model& model) {
    return "an item " + model.key + " (" + model.GetGameObject().Name() + ")";
}

// Compares addresses and does not look into the model, so it can be asked about an item that has
// been destroyed since.
template <class Entries>
bool Contains(const Entries& entries, const Model* model) {
    return std::any_of(entries.begin(), entries.end(),
                       [model](const auto& entry) { return entry.Get() == model; });
}

// The lists the game's loader binds; a save that lacks one would come back with its defaults.
template <class... Containers>
std::optional<std::string> MissingContainer(const Services::DataManagementService::UserDatabase& database) {
    // Keeps the first list that is missing, in the order the types are given; later ones do not
    // replace it.
    std::optional<std::string> missing;
    const auto look = [&](bool present, const std::type_info& type) {
        if (!present && !missing) {
            missing = Engine::ShortTypeName(type);
        }
    };
    (look(database.GetContainer<Containers>() != nullptr, typeid(Containers)), ...);
    return missing;
}

} // namespace

BotInvariants::BotInvariants(std::filesystem::path saveFile) : _saveFile(std::move(saveFile)) {}

std::filesystem::path BotInvariants::GameSaveFile() {
    return std::filesystem::path(
               Services::DataManagementService::DatabaseVariables::SavePaths::DATABASE_SAVEPATH()) /
           "Database.bytes";
}

std::optional<std::string> BotInvariants::Check() {
    if (auto broken = CheckRow()) {
        return broken;
    }
    if (auto broken = CheckItems()) {
        return broken;
    }
    if (auto broken = CheckCoins()) {
        return broken;
    }
    return CheckSave();
}

std::optional<std::string> BotInvariants::CheckRow() {
    const auto* collector = BotGame::Service<Services::CollectService::ICollector>();
    const auto* holder = BotGame::Service<Services::ModelHoldersService::IHolder>();
    if (!collector || !holder) {
        return std::nullopt;
    }
    const auto& row = collector->CollectedModels();
    const auto& cells = holder->ModelsHolders();
    // Empty entries of the row are not counted. Fewer items than open cells is normal, so 3 items
    // in 7 cells pass and 8 in 7 do not.
    const auto items = std::count_if(row.begin(), row.end(), [](const auto& model) { return bool(model); });
    const auto open =
        std::count_if(cells.begin(), cells.end(), [](const auto& cell) { return cell && cell->IsOpened(); });
    if (items > open) {
        return Broken(Row, "the row holds " + std::to_string(items) + " items in " + std::to_string(open) +
                               " open cells");
    }
    return std::nullopt;
}

// The level's own list of its remaining items is the account: an item leaves it only through a match, taken
// from the row; every item in it is in exactly one place; and no other item stands on the field or in a cell.
std::optional<std::string> BotInvariants::CheckItems() {
    auto* factory = BotGame::Service<Factory::IGameFactory>();
    const auto* collector = BotGame::Service<Services::CollectService::ICollector>();
    const auto* holder = BotGame::Service<Services::ModelHoldersService::IHolder>();
    if (!factory || !collector || !holder) {
        // Without the services nothing can be followed, so the account is dropped and the next
        // full call starts a new one.
        _seen.clear();
        return std::nullopt;
    }
    const auto& level = factory->AllModels();
    const auto live =
        std::count_if(level.begin(), level.end(), [](const auto& model) { return bool(model); });
    // A level left or restarted destroys its items at once; the next one starts a new account.
    const bool sameLevel = std::any_of(_seen.begin(), _seen.end(),
                                       [&level](const Seen& seen) { return Contains(level, seen.identity); });
    // One item shared with the last call is enough to call it the same level. If A, B and C were
    // seen and the list now holds B and C, A's leaving is judged below; if it holds D and E, the
    // account starts afresh. An empty account is fresh too.
    const bool freshAccount = live == 0 || !sameLevel;
    if (freshAccount) {
        _seen.clear();
    }
    if (live == 0) {
        return std::nullopt;
    }
    // A destroyed item still listed makes the live count smaller than the list: 28 live of 30
    // reports 2. Past this point every entry of the list can be dereferenced.
    if (live != static_cast<std::ptrdiff_t>(level.size())) {
        return Broken(Items, std::to_string(level.size() - static_cast<std::size_t>(live)) +
                                 " of the level's items were destroyed without a match");
    }

    const auto& row = collector->CollectedModels();
    std::set<const Model*> inRow;
    for (const auto& model : row) {
        if (!model) {
            continue;
        }
        if (!inRow.insert(model.Get()).second) {
            return Broken(Items, Describe(*model) + " is in the row twice");
        }
        if (!Contains(level, model.Get())) {
            return Broken(Items, Describe(*model) + " is in the row but not an item of the level");
        }
        // An item in the row must hang under a parent and be on the holder layer, even if no cell
        // names it as its current model.
        if (!model->parent || model->GetGameObject().Layer() != Model::HolderLayer) {
            return Broken(Items, Describe(*model) + " is in the row but not in a cell");
        }
    }
    std::set<const Model*> inCells;
    for (const auto& cell : holder->ModelsHolders()) {
        // The other direction: what a cell holds must be in the row. A row item that no cell holds
        // is not reported here.
        if (const auto model = cell ? cell->CurrentModel() : nullptr) {
            if (!inCells.insert(model.Get()).second) {
                return Broken(Items, Describe(*model) + " sits in two cells");
            }
            if (!inRow.contains(model.Get())) {
                return Broken(Items, Describe(*model) + " sits in a cell but is not in the row");
            }
        }
    }

    std::vector<Seen> now;
    now.reserve(level.size());
    for (const auto& model : level) {
        const int layer = model->GetGameObject().Layer();
        Place place = Place::Row;
        if (!inRow.contains(model.Get())) {
            // Outside the row an item must have no parent and lie on the field's or the new items'
            // layer, which also tells its place.
            if (model->parent || (layer != Model::FieldLayer && layer != Model::NewItemsLayer)) {
                return Broken(Items, Describe(*model) + " is neither on the field nor in the row");
            }
            place = layer == Model::NewItemsLayer ? Place::Shown : Place::Field;
        }
        // The raw address is kept beside the reference, so that the item can still be looked up in
        // the list after its destruction.
        now.push_back({model, model.Get(), place});
    }
    // Gone from the account since the last frame: only a match, from the row, takes an item away.
    std::set<const Model*> removing;
    for (const Seen& seen : _seen) {
        if (Contains(level, seen.identity)) {
            continue;
        }
        // The place is the one noted in the last call. Check therefore has to run often enough to
        // see an item in the row before its match takes it off the list.
        if (seen.place != Place::Row) {
            return Broken(Items, "an item left the field without a match (" +
                                     (seen.model ? seen.model->key : std::string("destroyed")) + ")");
        }
        if (seen.model) {
            now.push_back(seen); // matched and leaving: it stays in sight until it has gone
            // Still standing but no longer listed, such an item would look like a stray to the
            // search of the world below.
            removing.insert(seen.identity);
        }
    }
    // Stored before the early return, or a fresh account would stay empty and each call would
    // count as fresh again.
    _seen = std::move(now);
    // The items of the level before may stand until the end of the frame that replaced them.
    if (freshAccount) {
        return std::nullopt;
    }

    // The lists cannot show an item they have lost, so the world itself is searched. Items on
    // other layers, those leaving after a match and the factory's new models are let through.
    for (Model* model : Engine::World::Current().FindObjectsOfType<Model>()) {
        const int layer = model->GetGameObject().Layer();
        const bool placed = layer == Model::FieldLayer || layer == Model::HolderLayer;
        if (placed && !removing.contains(model) && !Contains(level, model) &&
            !Contains(factory->NewModels(), model)) {
            return Broken(Items,
                          Describe(*model) + " is on the field or in a cell but not an item of the level");
        }
    }
    return std::nullopt;
}

std::optional<std::string> BotInvariants::CheckCoins() {
    if (!BotGame::Progress()) {
        return std::nullopt;
    }
    const int coins = BotGame::Coins();
    // Zero coins is allowed.
    return coins < 0 ? std::optional(Broken(Coins, "the player has " + std::to_string(coins) + " coins"))
                     : std::nullopt;
}

// A save replaces the file whole; each new one is read back as the next launch would read it.
std::optional<std::string> BotInvariants::CheckSave() {
    namespace Data = Services::DataManagementService;
    // With an error code a missing file is an ordinary answer here and throws nothing.
    std::error_code error;
    FileStamp stamp{std::filesystem::last_write_time(_saveFile, error), 0};
    if (error) {
        return std::nullopt; // nothing saved yet
    }
    stamp.size = std::filesystem::file_size(_saveFile, error);
    // The same time and size are taken as the same save. If the size cannot be read, the stamp is
    // not stored and the next call tries again.
    if (error || stamp == _lastSave) {
        return std::nullopt;
    }
    // Stored before the reading, so a save is read once even when it turns out broken, and is
    // reported in that one call.
    _lastSave = stamp;
    try {
        const auto database = Data::FileSerializer::ReadFromBinaryFile<Data::UserDatabase>(_saveFile);
        if (const auto missing =
                MissingContainer<Data::PropertyDataContainer, Data::BoosterDataContainer,
                                 Data::LevelMapDataContainer, Data::VariablesDataContainer,
                                 Data::DailyRewardDataContainer, Data::AchievementsDataContainer>(
                    *database)) {
            return Broken(Save, _saveFile.string() + " lacks its list " + *missing);
        }
        auto* progress = BotGame::Progress();
        // The list is known to be there, as a missing one has returned above. The level counts are
        // compared only when the progress is loaded.
        const auto& levels = database->GetContainer<Data::LevelMapDataContainer>()->Data;
        if (progress && levels.size() != progress->LevelMapDates().size()) {
            return Broken(Save, _saveFile.string() + " holds " + std::to_string(levels.size()) +
                                    " levels, the game " + std::to_string(progress->LevelMapDates().size()));
        }
    } catch (const std::exception& failure) {
        // A file that cannot be read back is a broken save as well: the exception's text becomes
        // the reason and does not leave the check.
        return Broken(Save, failure.what());
    }
    return std::nullopt;
}

} // namespace Bot
