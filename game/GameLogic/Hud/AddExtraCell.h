#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/Services/ExtraCellService/IExtraCellService.h"
#include "game/Services/ServicePtr.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"

#include <string>

namespace Engine {
class Image;
class Text;
} // namespace Engine
namespace Tools::Buttons {
class CustomButton;
}

namespace GameLogic {

// The HUD's control of the extra cell, at the row's eighth cell: closed, an invitation and a button that
// offers the advert window; open, the minutes and seconds left of its ten minutes.
class AddExtraCell final : public Engine::Component {
public:
    Engine::Ref<Tools::Buttons::CustomButton> addCellBtn;
    // The control's picture of the cell: open or closed.
    std::string openedCells;
    std::string closeCell;
    Engine::Ref<Engine::Image> currentCellsImage;
    // The animated invitation next to the closed cell.
    Engine::Ref<Engine::GameObject> animationGO;
    // The countdown's object and text.
    Engine::Ref<Engine::GameObject> timerGO;
    Engine::Ref<Engine::Text> timerText;

    // From the HUD: hands the extra cell's countdown this HUD's text and shows the cell as it is now.
    void Construct(Services::ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService);

protected:
    void Start() override;

private:
    void ShowCell(bool isOpen);
    void ShowTimer(bool isActive);

    Services::ServicePtr<UIManagement::UIWindows::IWindowsService> _windowsService;
    Services::ServicePtr<Services::ExtraCellService::IExtraCellService> _extraCellService;
    Engine::Subscription _openedExtraCell;
    Engine::Subscription _timerActive;
};

} // namespace GameLogic
