#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Services/IService.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace GameLogic {
class Model;
}

namespace Factory {

// Chooses and spawns the items of a level, and the items shown in the new-items window.
class IGameFactory : public virtual Services::IService {
public:
    static constexpr std::string_view FullName = "Factory.IGameFactory";

    // Spawns the items of the level (its number as text), three of each kind, one kind per frame. Returns
    // after the first kind; the rest follow over the next frames.
    virtual void CreateItems(std::string level) = 0;

    // The items of the current level in spawn order. The level logic keeps this very list as its list of
    // remaining items, so it is handed out for change.
    [[nodiscard]] virtual std::vector<Engine::Ref<::GameLogic::Model>>& AllModels() = 0;
    // The items made for the new-items window.
    [[nodiscard]] virtual const std::vector<Engine::Ref<::GameLogic::Model>>& NewModels() const = 0;

    // Destroys every item of both lists and the container object of the level's items. The lists keep their
    // entries until the next creation empties them.
    virtual void ClearModels() = 0;

    // A random point above the play field from which an item can drop.
    [[nodiscard]] virtual Engine::Vector3 RandomPosition() const = 0;

    // Shows one item per new kind of the level at the window's places, in order; places left over are hidden.
    // The items shown are items of the level: each kind on the field still comes in threes once they drop.
    virtual void CreateNewItems(std::string level,
                                std::span<const Engine::Ref<Engine::Transform>> folders) = 0;
    // Forgets the items shown in the new-items window once they have dropped; they stay items of the level.
    virtual void ClearNewModels() = 0;
};

} // namespace Factory
