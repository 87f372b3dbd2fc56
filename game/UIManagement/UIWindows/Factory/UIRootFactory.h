#pragma once

#include "game/UIManagement/UIWindows/Factory/IUIRootFactory.h"

#include <string_view>

namespace UIManagement::UIWindows::Factory {

// Instantiates the UI root template once per loaded scene, shown through the scene's main camera, and takes
// the scene's event system (making one when the scene has none).
class UIRootFactory final : public IUIRootFactory {
public:
    static constexpr std::string_view UIRootPath = "UIManagement/UIRoot";
    static constexpr float PlaneDistance = 25.0F;

    void Initialization() override {}
    void CreateUIRoot() override;
    [[nodiscard]] Engine::Ref<Engine::Transform> UIRoot() const override { return _uiRoot; }
    [[nodiscard]] Engine::Ref<Engine::EventSystem> EventSystem() const override { return _eventSystem; }
    [[nodiscard]] Engine::Ref<Engine::Canvas> UIRootCanvas() const override { return _uiRootCanvas; }

private:
    void FindEventSystem();

    Engine::Ref<Engine::Transform> _uiRoot;
    Engine::Ref<Engine::Canvas> _uiRootCanvas;
    Engine::Ref<Engine::EventSystem> _eventSystem;
};

} // namespace UIManagement::UIWindows::Factory
