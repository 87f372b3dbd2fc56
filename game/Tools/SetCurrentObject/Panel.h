#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Tools/SetCurrentObject/ICurrentSettable.h"

#include <string>

namespace Tools::SetCurrentObject {

// A named panel of a screen that a switcher shows or hides.
class Panel final : public ICurrentSettable {
public:
    Panel(std::string name, Engine::Ref<Engine::GameObject> panel) : go(panel), _name(std::move(name)) {}

    Engine::Ref<Engine::GameObject> go;

    [[nodiscard]] std::string Name() const override { return _name; }
    void SetActive(bool v) override {
        if (go) {
            go->SetActive(v);
        }
    }

private:
    std::string _name;
};

} // namespace Tools::SetCurrentObject
