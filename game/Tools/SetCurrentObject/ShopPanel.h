#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/Tools/SetCurrentObject/ICurrentSettable.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine

namespace Tools::SetCurrentObject {

// A tab of the coin shop: the panel it shows and the tab button that selects it. Shown, its button wears
// the selected sprite and a full-strength label; hidden, the other sprite and a half-faded label.
class ShopPanel : public Engine::Component, public ICurrentSettable {
public:
    std::string name;
    Engine::Image* buttonImage = nullptr;
    Engine::Button* button = nullptr;
    Engine::Text* buttonText = nullptr;
    std::string active;    // sprite of the selected tab button
    std::string nonActive; // sprite of an unselected tab button

    [[nodiscard]] std::string Name() const override { return name; }
    void SetActive(bool v) override;
    // Pressing the tab button also calls the action with this tab's name.
    void Construct(std::function<void(std::string)> action);

private:
    std::vector<Engine::Subscription> _clicks;
};

} // namespace Tools::SetCurrentObject
