#pragma once

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "game/Services/IService.h"
#include "game/UIManagement/UIWindows/WindowIdentity.h"
#include "game/UIManagement/UIWindows/Windows/PayloadWindow.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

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
// operations on the class's full name (WindowIdentity), so a caller needs only the window's identity header.
class IWindowsService : public virtual Services::IService {
public:
    static constexpr std::string_view FullName = "UIManagement.UIWindows.IWindowsService";

    // Opens W in place of the topmost window, or as the first layer when none is open.
    template <class W>
    void OpenInCurrentLayer() {
        OpenInCurrentLayer(NameOf<W, void>());
    }
    // The same, passing the payload to the window's opening.
    template <class W, class P>
    void OpenInCurrentLayer(P payload) {
        OpenInCurrentLayer(NameOf<W, P>(), MakePayload<P>(std::move(payload)));
    }

    // Opens W on top of the open windows as a new layer; when every layer is in use, in place of the topmost.
    template <class W>
    void OpenInHigherLayer() {
        OpenInHigherLayer(NameOf<W, void>());
    }
    // The same, passing the payload to the window's opening.
    template <class W, class P>
    void OpenInHigherLayer(P payload) {
        OpenInHigherLayer(NameOf<W, P>(), MakePayload<P>(std::move(payload)));
    }

    // Whether W has ever been opened, in this run or an earlier one.
    template <class W>
    [[nodiscard]] bool WasTheWindowOpen() const {
        return WasTheWindowOpen(NameOf<W, void>());
    }
    // Whether W has ever been opened with this payload.
    template <class W, class P>
    [[nodiscard]] bool WasTheWindowOpen(const P& payload) const {
        return WasTheWindowOpen(NameOf<W, P>(), PayloadText(payload));
    }

    // As OpenInCurrentLayer, unless W was ever opened with this payload: for windows shown once per install.
    template <class W, class P>
    void OnceOpenInCurrentLayer(P payload) {
        OnceOpenInCurrentLayer(NameOf<W, P>(), MakePayload<P>(std::move(payload)));
    }
    // As OpenInCurrentLayer, unless W was ever opened.
    template <class W>
    void OnceOpenInCurrentLayer() {
        OnceOpenInCurrentLayer(NameOf<W, void>());
    }

    // Closes the window (wherever it is in the stack) with the darken of its layer, without locking input;
    // onClosed (may be empty) runs when its closing has ended. Both leave their stacks at once.
    template <class W>
    void CloseWindow(W& window, std::function<void()> onClosed) {
        CloseWindow(static_cast<Windows::BaseWindow&>(window), std::move(onClosed));
    }

    // Type-erased forms of the operations above; window is the window class's full name.
    virtual void OpenInCurrentLayer(std::string_view window) = 0;
    virtual void OpenInCurrentLayer(std::string_view window, WindowPayload payload) = 0;
    virtual void OpenInHigherLayer(std::string_view window) = 0;
    virtual void OpenInHigherLayer(std::string_view window, WindowPayload payload) = 0;
    [[nodiscard]] virtual bool WasTheWindowOpen(std::string_view window) const = 0;
    [[nodiscard]] virtual bool WasTheWindowOpen(std::string_view window,
                                                std::string_view payloadText) const = 0;
    virtual void OnceOpenInCurrentLayer(std::string_view window, WindowPayload payload) = 0;
    virtual void OnceOpenInCurrentLayer(std::string_view window) = 0;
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
    // The full name of W, checked against the payload type its identity declares.
    template <class W, class P>
    [[nodiscard]] static constexpr std::string_view NameOf() {
        static_assert(std::is_same_v<typename WindowIdentity<W>::Payload, P>,
                      "a window is opened with the payload type of its class (none for a Window)");
        return WindowIdentity<W>::FullName;
    }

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

    template <class P>
    [[nodiscard]] static WindowPayload MakePayload(P payload) {
        std::string text = PayloadText(payload);
        return {std::move(text),
                [payload = std::move(payload)](Windows::BaseWindow& window, std::function<void()> onOpened) {
                    dynamic_cast<Windows::PayloadWindow<P>&>(window).Open(payload, std::move(onOpened));
                }};
    }
};

} // namespace UIManagement::UIWindows
