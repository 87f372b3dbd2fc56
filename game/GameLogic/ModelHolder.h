#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/GameLogic/IModelHolder.h"

namespace GameLogic {

// One cell of the row at the bottom of the screen. It holds at most one item; a cell that is not open takes
// none (the extra cell until its advert) and shows its closed look.
class ModelHolder final : public Engine::Component, public IModelHolder {
public:
    // Takes the item unless the cell already holds one: the item jumps in and becomes the cell's child.
    void SetModelIntoHolder(Model& model) override;
    // Forgets the item; the item itself is left alone.
    void Clean() override;

    [[nodiscard]] Engine::Ref<Model> CurrentModel() const { return _currentModel; }
    [[nodiscard]] bool IsBusy() const { return _isBusy; }
    [[nodiscard]] bool IsOpened() const { return _isOpened; }
    void SetIsOpened(bool value);

    // The two looks of the cell, shown as it opens and closes (set by its template).
    void SetLooks(Engine::GameObject& openLook, Engine::GameObject& closedLook);

private:
    void ShowLook() const;

    Engine::Ref<Model> _currentModel;
    bool _isBusy = false;
    bool _isOpened = false;
    Engine::Ref<Engine::GameObject> _openLook;
    Engine::Ref<Engine::GameObject> _closedLook;
};

} // namespace GameLogic
