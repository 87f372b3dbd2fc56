#pragma once

#include "engine/core/Ref.h"
#include "game/Services/ServicePtr.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace UIManagement::TouchLocker {
class ITouchLocker;
}
namespace UIManagement::UIWindows::Factory {
class IWindowsFactory;
}
namespace UIManagement::UIWindows::Windows {
class Darken;
}

namespace UIManagement::UIWindows {

// The window stack: up to _maxLayersCount layers, each a window over its own darken. Input is locked from an
// open or close request until the window's animation has ended. Opening records are kept in the preferences
// store under the window class's full name (and "-" and the payload's text for payload windows).
class WindowsService final : public IWindowsService {
public:
    WindowsService(Services::ServicePtr<Factory::IWindowsFactory> windowsFactory,
                   Services::ServicePtr<TouchLocker::ITouchLocker> touchLocker, int maxLayersCount);

    void Initialization() override {}

    void OpenInCurrentLayer(std::string_view window) override;
    void OpenInCurrentLayer(std::string_view window, WindowPayload payload) override;
    void OpenInHigherLayer(std::string_view window) override;
    void OpenInHigherLayer(std::string_view window, WindowPayload payload) override;
    [[nodiscard]] bool WasTheWindowOpen(std::string_view window) const override;
    [[nodiscard]] bool WasTheWindowOpen(std::string_view window, std::string_view payloadText) const override;
    void OnceOpenInCurrentLayer(std::string_view window, WindowPayload payload) override;
    void OnceOpenInCurrentLayer(std::string_view window) override;
    void CloseWindow(Windows::BaseWindow& window, std::function<void()> onClosed) override;
    void CloseTopmostWindow(std::function<void()> onClosed) override;
    [[nodiscard]] Engine::Ref<Windows::BaseWindow> TopmostWindow() const override;
    void Cleanup() override;
    [[nodiscard]] bool CanOpen() const override;
    Engine::Task<> WaitUntilCanOpen() override;
    [[nodiscard]] bool IsLoad() const override;

    // The layers in use (windows on the stack).
    [[nodiscard]] std::size_t LayersCount() const { return _windows.size(); }

private:
    // Opens the window class (with the payload, if any) in place of the topmost window or above it.
    void Open(std::string_view window, bool hideCurrent, std::optional<WindowPayload> payload);
    void OpenWindow(std::string_view window, bool hasTemplate, bool hideCurrent,
                    std::function<void()> createNextWindow);
    void CreateWindow(const std::string& window, const std::optional<WindowPayload>& payload);
    void RecoverFromFailedOpening(std::string_view window);
    void ShowDarken();
    [[nodiscard]] bool CanClose() const;
    void WindowOpeningTracking(const std::string& key) const;
    [[nodiscard]] bool StackIsFull() const;
    [[nodiscard]] bool AnyWindowIsOpen() const;
    [[nodiscard]] static std::string RecordKey(std::string_view window,
                                               const std::optional<WindowPayload>& payload);

    Services::ServicePtr<TouchLocker::ITouchLocker> _touchLocker;
    std::vector<Engine::Ref<Windows::BaseWindow>> _windows;
    std::vector<Engine::Ref<Windows::Darken>> _darkens;
    Services::ServicePtr<Factory::IWindowsFactory> _factory;
    int _maxLayersCount;
};

} // namespace UIManagement::UIWindows
