#pragma once

#include "engine/core/Component.h"
#include "game/Tools/SetCurrentObject/CurrentSetuper.h"
#include "game/Tools/SetCurrentObject/ShopPanel.h"

#include <memory>
#include <string_view>
#include <vector>

namespace UIManagement::GameWindows::Market {

// The shop's tabs: one panel shown at a time, its tab button selecting it.
class ShopPanelSwitcher final : public Engine::Component {
public:
    std::vector<Tools::SetCurrentObject::ShopPanel*> shopPanels;

    // Shows the default tab, hides the others, and lets every tab button select its own panel.
    void Init(std::string_view defaultPanel);
    [[nodiscard]] Tools::SetCurrentObject::CurrentSetuper<Tools::SetCurrentObject::ShopPanel>&
    CurrentSetuper() const {
        return *_currentSetuper;
    }

private:
    std::unique_ptr<Tools::SetCurrentObject::CurrentSetuper<Tools::SetCurrentObject::ShopPanel>>
        _currentSetuper;
};

} // namespace UIManagement::GameWindows::Market
