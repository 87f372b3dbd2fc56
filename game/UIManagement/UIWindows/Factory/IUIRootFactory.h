#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Services/IService.h"

#include <string_view>

namespace Engine {
class Canvas;
class EventSystem;
} // namespace Engine

namespace UIManagement::UIWindows::Factory {

// Makes the full-screen UI root of each loaded scene and finds (or makes) the scene's UI event system,
// which is what the touch locker switches.
class IUIRootFactory : public virtual Services::IService {
public:
    static constexpr std::string_view FullName = "UIManagement.UIWindows.Factory.IUIRootFactory";

    // Builds the UI root of the scene just loaded, rendered through the scene's main camera, and takes the
    // scene's UI event system.
    virtual void CreateUIRoot() = 0;
    // The transform of the current scene's UI root.
    [[nodiscard]] virtual Engine::Ref<Engine::Transform> UIRoot() const = 0;
    // The UI event system of the current scene.
    [[nodiscard]] virtual Engine::Ref<Engine::EventSystem> EventSystem() const = 0;
    // The canvas of the UI root.
    [[nodiscard]] virtual Engine::Ref<Engine::Canvas> UIRootCanvas() const = 0;
};

} // namespace UIManagement::UIWindows::Factory
