#pragma once

#include "engine/core/Ref.h"
#include "game/Services/IService.h"
#include "game/Services/ServicePtr.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"
#include "game/UIManagement/UIWindows/WindowIdentity.h"

#include <string_view>

namespace UIManagement::UIWindows::Windows {
class BaseWindow;
class Darken;
} // namespace UIManagement::UIWindows::Windows

namespace UIManagement::UIWindows::Factory {

// Loads the list of window templates once and makes windows and darkening panels under the current scene's
// windows root. Only the window service asks it for windows.
class IWindowsFactory : public virtual Services::IService {
public:
    static constexpr std::string_view FullName = "UIManagement.UIWindows.Factory.IWindowsFactory";

    // A new, transparent darkening panel placed directly below the newest window.
    virtual Engine::Ref<Windows::Darken> CreateDarken() = 0;

    // A new W from its template under the windows root, wired and drawn above the rest, not yet opened.
    template <class W>
    Engine::Ref<W> CreateWindow() {
        return Engine::Ref<W>(dynamic_cast<W*>(CreateWindow(WindowIdentity<W>::FullName).Get()));
    }
    // The same for the window class with that full name; a class without a template is an error.
    virtual Engine::Ref<Windows::BaseWindow> CreateWindow(std::string_view window) = 0;
    // Whether the loaded list has a template of that window class.
    [[nodiscard]] virtual bool HasTemplate(std::string_view window) const = 0;

    // Makes the windows root of the scene just loaded (under the UI root) and has the window service forget
    // the windows of the previous scene.
    virtual void CreateWindowsRoot() = 0;

    // Gives the factory the window service, which is built after it; every window receives that service.
    virtual void SetWindowsService(Services::ServicePtr<IWindowsService> windowsService) = 0;

    // True once the window templates have been loaded.
    [[nodiscard]] virtual bool IsLoad() const = 0;
};

} // namespace UIManagement::UIWindows::Factory
