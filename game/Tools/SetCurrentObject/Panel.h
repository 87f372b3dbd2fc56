#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Tools/SetCurrentObject/ICurrentSettable.h"

#include <string>

namespace Tools::SetCurrentObject {

// A named panel of a screen that a switcher shows or hides.
class Panel final : public ICurrentSettable {
public:
    Panel(std::string name, Engine::Ref<Engine::GameObject> panel) : _name(std::move(name)), go(panel) {}

    [[nodiscard]] std::string Name() const override { return _name; }
    void SetActive(bool v) override {
        if (go) {
            go->SetActive(v);
        }
    }

private:
    std::string _name;

public:
    Engine::Ref<Engine::GameObject> go;
};

} // namespace Tools::SetCurrentObject
