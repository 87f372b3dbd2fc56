/*
 * Tracks the one item a cell holds and which look the cell shows. The cell records the item before
 * handing itself to it, and the item calls Clean when it leaves.
 */
#include "game/GameLogic/ModelHolder.h"

#include "game/GameLogic/Model.h"

namespace GameLogic {

void ModelHolder::SetModelIntoHolder(Model& model) {
    if (_isBusy) {
        return;
    }
    _currentModel = model;
    _isBusy = true;
    model.SetModelToHolder(*this);
}

void ModelHolder::Clean() {
    if (_isBusy) {
        _isBusy = false;
        _currentModel = nullptr;
    }
}

void ModelHolder::SetIsOpened(bool value) {
    _isOpened = value;
    ShowLook();
}

void ModelHolder::SetLooks(Engine::GameObject& openLook, Engine::GameObject& closedLook) {
    _openLook = openLook;
    _closedLook = closedLook;
    // Applies the current state at once, so looks set after SetIsOpened still match it.
    ShowLook();
}

void ModelHolder::ShowLook() const {
    if (_openLook) {
        _openLook->SetActive(_isOpened);
    }
    if (_closedLook) {
        _closedLook->SetActive(!_isOpened);
    }
}

} // namespace GameLogic
