#pragma once

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/Services/IService.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace UIManagement::UIWindows::Windows {
class BaseWindow;
}

namespace UIManagement::UIWindows {

// A window payload with its type erased, so that the service's operations can be virtual: the text form keys
// the window's opening record, and open hands the value to the window the service has just created (with the
// completion to run when the window's opening has ended).
struct WindowPayload {
    std::string text;
    std::function<void(Windows::BaseWindow& window, std::function<void()> onOpened)> open;
};

// The only way to open or close a window. Open windows form a stack of layers (at most a few deep), each a
// window with a darkening panel behind it. While a window opens or closes, UI input is locked and open
// requests are dropped; callers that show several windows in turn await WaitUntilCanOpen before each one.
//
// Window operations are templates on the window class W (and payload type P) that forward to virtual
// operations on the class's type index. Implementations override the virtual ones; callers use the templates.
class IWindowsService : public virtual Services::IService {
public:
    static constexpr std::string_view FullName = "UIManagement.UIWindows.IWindowsService";

    // Opens W in place of the topmost window, or as the first layer when none is open.
    template <class W>
    void OpenInCurrentLayer() {
        OpenInCurrentLayer(std::type_index(typeid(W)));
    }
    // The same, passing the payload to the window's opening.
    template <class W, class P>
    void OpenInCurrentLayer(P payload) {
        OpenInCurrentLayer(std::type_index(typeid(W)), MakePayload<W>(std::move(payload)));
    }

    // Opens W on top of the open windows as a new layer; when every layer is in use, in place of the topmost.
    template <class W>
    void OpenInHigherLayer() {
        OpenInHigherLayer(std::type_index(typeid(W)));
    }
    // The same, passing the payload to the window's opening.
    template <class W, class P>
    void OpenInHigherLayer(P payload) {
        OpenInHigherLayer(std::type_index(typeid(W)), MakePayload<W>(std::move(payload)));
    }

    // Whether W has ever been opened, in this run or an earlier one.
    template <class W>
    [[nodiscard]] bool WasTheWindowOpen() const {
        return WasTheWindowOpen(std::type_index(typeid(W)));
    }
    // Whether W has ever been opened with this payload.
    template <class W, class P>
    [[nodiscard]] bool WasTheWindowOpen(const P& payload) const {
        return WasTheWindowOpen(std::type_index(typeid(W)), PayloadText(payload));
    }

    // As OpenInCurrentLayer, unless W was ever opened with this payload: for windows shown once per install.
    template <class W, class P>
    void OnceOpenInCurrentLayer(P payload) {
        OnceOpenInCurrentLayer(std::type_index(typeid(W)), MakePayload<W>(std::move(payload)));
    }
    // As OpenInCurrentLayer, unless W was ever opened.
    template <class W>
    void OnceOpenInCurrentLayer() {
        OnceOpenInCurrentLayer(std::type_index(typeid(W)));
    }

    // Closes the window W (wherever it is in the stack) with the darken of its layer; onClosed may be empty.
    template <class W>
    void CloseWindow(W& window, std::function<void()> onClosed) {
        CloseWindow(static_cast<Windows::BaseWindow&>(window), std::move(onClosed));
    }

    // Type-erased forms of the operations above; window is the type index of the window class.
    virtual void OpenInCurrentLayer(std::type_index window) = 0;
    virtual void OpenInCurrentLayer(std::type_index window, WindowPayload payload) = 0;
    virtual void OpenInHigherLayer(std::type_index window) = 0;
    virtual void OpenInHigherLayer(std::type_index window, WindowPayload payload) = 0;
    [[nodiscard]] virtual bool WasTheWindowOpen(std::type_index window) const = 0;
    [[nodiscard]] virtual bool WasTheWindowOpen(std::type_index window,
                                                std::string_view payloadText) const = 0;
    virtual void OnceOpenInCurrentLayer(std::type_index window, WindowPayload payload) = 0;
    virtual void OnceOpenInCurrentLayer(std::type_index window) = 0;
    virtual void CloseWindow(Windows::BaseWindow& window, std::function<void()> onClosed) = 0;

    // Closes the topmost window and its darken; onClosed (may be empty) runs when the closing has ended.
    // Does nothing, and never calls onClosed, while no window is open or input is locked.
    virtual void CloseTopmostWindow(std::function<void()> onClosed) = 0;

    // The window on top of the stack; nothing when none is open (a destroyed window counts as nothing).
    [[nodiscard]] virtual Engine::Ref<Windows::BaseWindow> TopmostWindow() const = 0;

    // Forgets every window and darken without closing them: after a scene change they are already gone.
    virtual void Cleanup() = 0;

    // True when input is not locked and no window is open.
    [[nodiscard]] virtual bool CanOpen() const = 0;

    // Completes at the first per-frame test on which CanOpen() holds.
    virtual Engine::Task<> WaitUntilCanOpen() = 0;

    // True once the window templates have been loaded; no window can be opened before.
    [[nodiscard]] virtual bool IsLoad() const = 0;

protected:
    // The payload's text form: a text payload is itself, an enumeration payload its member name (each payload
    // enumeration provides ToString next to it).
    template <class P>
    [[nodiscard]] static std::string PayloadText(const P& payload) {
        if constexpr (std::is_convertible_v<const P&, std::string_view>) {
            return std::string(std::string_view(payload));
        } else {
            return std::string(ToString(payload));
        }
    }

    template <class W, class P>
    [[nodiscard]] static WindowPayload MakePayload(P payload) {
        std::string text = PayloadText(payload);
        return {std::move(text),
                [payload = std::move(payload)](Windows::BaseWindow& window, std::function<void()> onOpened) {
                    dynamic_cast<W&>(window).Open(payload, std::move(onOpened));
                }};
    }
};

} // namespace UIManagement::UIWindows
