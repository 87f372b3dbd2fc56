/*
 * Builds the tab selector first and then gives each panel a callback into it; the selector must
 * exist before a callback runs or CurrentSetuper() is called.
 */
#include "game/UIManagement/GameWindows/Market/ShopPanelSwitcher.h"

#include <string>

namespace UIManagement::GameWindows::Market {

void ShopPanelSwitcher::Init(std::string_view defaultPanel) {
    _currentSetuper =
        std::make_unique<Tools::SetCurrentObject::CurrentSetuper<Tools::SetCurrentObject::ShopPanel>>(
            shopPanels, defaultPanel);
    for (Tools::SetCurrentObject::ShopPanel* panel : shopPanels) {
        panel->Construct([this](const std::string& name) { _currentSetuper->SetCurrent(name); });
    }
}

} // namespace UIManagement::GameWindows::Market
