#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/GameLogic/IModelHolder.h"
#include "game/GameLogic/Model.h"

namespace GameLogic {

class RotateModel;

// A turning stand of the new-items window; it shows the item it is given.
class NewItemsModelHolder final : public Engine::Component, public IModelHolder {
public:
    Engine::Ref<RotateModel> rotateModel;

    void SetModelIntoHolder(Model& model) override { _currentModel = model; }
    // The item stays on the stand until it drops onto the field.
    void Clean() override {}

    [[nodiscard]] Engine::Ref<Model> CurrentModel() const { return _currentModel; }

private:
    Engine::Ref<Model> _currentModel;
};

} // namespace GameLogic
