/*
 * Pairs a tutorial type with a page object so that a page can be picked by name and shown or
 * hidden. The name is worked out from the type on each call, so the two can't drift apart.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Tools/SetCurrentObject/ICurrentSettable.h"
#include "game/UIManagement/GameWindows/TutorialType.h"

#include <string>

namespace UIManagement::GameWindows::Tutorial {

// One page of the tutorial window, named by the tutorial it teaches.
class HowToPlayWindow final : public Tools::SetCurrentObject::ICurrentSettable {
public:
    HowToPlayWindow(TutorialType type, Engine::Ref<Engine::GameObject> page) : name(type), go(page) {}

    TutorialType name;
    Engine::Ref<Engine::GameObject> go;

    [[nodiscard]] std::string Name() const override { return std::string(ToString(name)); }
    void SetActive(bool v) override {
        // An entry without a page object still answers to its name and ignores the switch.
        if (go) {
            go->SetActive(v);
        }
    }
};

} // namespace UIManagement::GameWindows::Tutorial
