/*
 * Keeps open windows and their darkens on two parallel stacks, and locks input while a window
 * opens or the topmost one closes. The open requests meet in Open, which passes a creation
 * callback to OpenWindow; that runs it at once for a new layer, or after the current window has
 * closed when replacing it. The lock taken there is released by the new window's opening
 * completion or by the recovery from a failure. Each request for a class with a template is also
 * recorded in the player preferences, which the once-only forms consult.
 */
#include "game/UIManagement/UIWindows/WindowsService.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tasks/Awaitables.h"
#include "game/UIManagement/TouchLocker/ITouchLocker.h"
#include "game/UIManagement/UIWindows/Factory/IWindowsFactory.h"
#include "game/UIManagement/UIWindows/Windows/BaseWindow.h"
#include "game/UIManagement/UIWindows/Windows/Darken.h"
#include "game/UIManagement/UIWindows/Windows/Window.h"
#include "game/UIManagement/UIWindows/Windows/WindowExtensions.h"

#include <algorithm>
#include <exception>

namespace UIManagement::UIWindows {

using Engine::Debug;
using Windows::WindowExtensions;

namespace {

// The stack must not be empty. The returned reference may still be null when the object was
// destroyed, so callers test it.
template <class T>
Engine::Ref<T> Pop(std::vector<Engine::Ref<T>>& stack) {
    Engine::Ref<T> top = stack.back();
    stack.pop_back();
    return top;
}

} // namespace

WindowsService::WindowsService(Services::ServicePtr<Factory::IWindowsFactory> windowsFactory,
                               Services::ServicePtr<TouchLocker::ITouchLocker> touchLocker,
                               int maxLayersCount)
    : _touchLocker(touchLocker), _factory(windowsFactory), _maxLayersCount(maxLayersCount) {}

void WindowsService::OpenInCurrentLayer(std::string_view window) {
    // With a window open, that one is replaced and its darken reused; with none, this becomes the
    // first layer.
    Open(window, AnyWindowIsOpen(), std::nullopt);
}

void WindowsService::OpenInCurrentLayer(std::string_view window, WindowPayload payload) {
    Open(window, AnyWindowIsOpen(), std::move(payload));
}

void WindowsService::OpenInHigherLayer(std::string_view window) {
    // With a limit of 3, the third window still adds a layer and the fourth replaces the topmost.
    Open(window, StackIsFull(), std::nullopt);
}

void WindowsService::OpenInHigherLayer(std::string_view window, WindowPayload payload) {
    Open(window, StackIsFull(), std::move(payload));
}

void WindowsService::OnceOpenInCurrentLayer(std::string_view window, WindowPayload payload) {
    if (WasTheWindowOpen(window, payload.text)) {
        return;
    }
    Open(window, AnyWindowIsOpen(), std::move(payload));
}

void WindowsService::OnceOpenInCurrentLayer(std::string_view window) {
    if (WasTheWindowOpen(window)) {
        return;
    }
    Open(window, AnyWindowIsOpen(), std::nullopt);
}

void WindowsService::Open(std::string_view window, bool hideCurrent, std::optional<WindowPayload> payload) {
    // Built before the payload is moved into the callback below.
    const std::string key = RecordKey(window, payload);
    // A class without a template opens nothing now and may open later: its once-only window stays due.
    const bool hasTemplate = _factory->HasTemplate(window);
    // The name is copied into a string because the callback may run only after a closing
    // animation, when the caller's view may no longer be valid.
    OpenWindow(window, hasTemplate, hideCurrent,
               [this, window = std::string(window), payload = std::move(payload)] {
                   CreateWindow(window, payload);
               });
    // Also a dropped request counts as an opening: a once-only window asked for meanwhile is not offered
    // again.
    if (hasTemplate) {
        WindowOpeningTracking(key);
    }
}

void WindowsService::OpenWindow(std::string_view window, bool hasTemplate, bool hideCurrent,
                                std::function<void()> createNextWindow) {
    if (_touchLocker->IsLocked()) {
        return;
    }
    // A class without a template is a programming error; it must not leave input locked or the stacks broken.
    if (!hasTemplate) {
        Debug::LogError("No window template of the class " + std::string(window));
        return;
    }
    // Held across both the closing of the old window and the opening of the new one, so no other
    // request comes in between.
    _touchLocker->Lock();
    if (hideCurrent) {
        // Only the window leaves its stack; the darken stays for the next one, so until then there
        // is one darken more than windows.
        const Engine::Ref<Windows::BaseWindow> current = Pop(_windows);
        if (current) {
            current->Close(std::move(createNextWindow));
            return;
        }
        // The window was already destroyed, so there is no closing to wait for.
        createNextWindow();
        return;
    }
    createNextWindow();
    // Only a window that was made gets a darken of its own.
    if (_windows.size() > _darkens.size()) {
        ShowDarken();
    }
}

void WindowsService::CreateWindow(const std::string& window, const std::optional<WindowPayload>& payload) {
    Engine::Ref<Windows::BaseWindow> created;
    try {
        created = _factory->CreateWindow(window);
        // Holds its own copy of the locker pointer, so it does not go through the service when the
        // opening ends.
        auto unlock = [locker = _touchLocker] { locker->Unlock(); };
        if (payload) {
            payload->open(*created, std::move(unlock));
        } else {
            // The cast to a reference throws when the class takes a payload but none was given;
            // the handler below then recovers.
            dynamic_cast<Windows::Window&>(*created).Open(std::move(unlock));
        }
        // Pushed only after Open has returned, so an opening that throws leaves no entry. For a
        // window without an animation, input is already unlocked by now.
        _windows.push_back(created);
    } catch (const std::exception& error) {
        Debug::LogException(error);
        // A window made but not opened would stay on screen with no entry on the stacks to close it by.
        if (created) {
            Engine::Destroy(created->GetGameObject());
        }
        RecoverFromFailedOpening(window);
    }
}

// The window could not be made: the darken it would have used goes too, and input is free again.
void WindowsService::RecoverFromFailedOpening(std::string_view window) {
    Debug::LogError("The window " + std::string(window) + " could not be opened");
    // When a replacement fails, 0 windows stand against 1 darken and the spare one goes. When a
    // new layer fails, the counts are equal, as its darken was not made yet.
    if (_darkens.size() > _windows.size()) {
        if (const Engine::Ref<Windows::Darken> orphan = Pop(_darkens)) {
            orphan->AnimateHide(0.0F);
        }
    }
    _touchLocker->Unlock();
}

void WindowsService::ShowDarken() {
    const Engine::Ref<Windows::Darken> darken = _factory->CreateDarken();
    // The new window is already on the stack, so this is the one whose opening the fade keeps pace
    // with.
    const Engine::Ref<Windows::BaseWindow> topmost = TopmostWindow();
    darken->AnimateShow(topmost ? WindowExtensions::OpenDuration(*topmost) : 0.0F);
    _darkens.push_back(darken);
}

void WindowsService::CloseTopmostWindow(std::function<void()> onClosed) {
    if (!CanClose()) {
        return;
    }
    // Locked before the stacks change and until the closing has ended, so a second press cannot
    // close the next window meanwhile.
    _touchLocker->Lock();
    const Engine::Ref<Windows::BaseWindow> window = Pop(_windows);
    if (!_darkens.empty()) {
        if (const Engine::Ref<Windows::Darken> darken = Pop(_darkens)) {
            darken->AnimateHide(window ? WindowExtensions::CloseDuration(*window) : 0.0F);
        }
    }
    auto finished = [locker = _touchLocker, onClosed = std::move(onClosed)] {
        // Unlocked before the callback, so that onClosed can itself open a window without the
        // request being dropped.
        locker->Unlock();
        if (onClosed) {
            onClosed();
        }
    };
    if (window) {
        window->Close(std::move(finished));
    } else {
        finished();
    }
}

void WindowsService::CloseWindow(Windows::BaseWindow& window, std::function<void()> onClosed) {
    // Matched by object identity. A window that is not on the stack is left alone, and onClosed
    // does not run.
    const auto found =
        std::find_if(_windows.begin(), _windows.end(),
                     [&window](const Engine::Ref<Windows::BaseWindow>& w) { return w.Get() == &window; });
    if (found == _windows.end()) {
        return;
    }
    const auto depth = static_cast<std::size_t>(found - _windows.begin());
    const Engine::Ref<Windows::BaseWindow> topmost = TopmostWindow();
    const float duration = topmost ? WindowExtensions::CloseDuration(*topmost) : 0.0F;
    // The same index names the window's darken: closing the middle of three layers takes entry 1
    // from both stacks and leaves the layers below and above paired.
    if (depth < _darkens.size()) {
        if (const Engine::Ref<Windows::Darken> darken = _darkens[depth]) {
            darken->AnimateHide(duration);
        }
        _darkens.erase(_darkens.begin() + static_cast<std::ptrdiff_t>(depth));
    }
    // Removed before Close, which runs onClosed at once for a window without an animation; the
    // callback then sees the stack without it.
    _windows.erase(found);
    window.Close(std::move(onClosed));
}

Engine::Ref<Windows::BaseWindow> WindowsService::TopmostWindow() const {
    return _windows.empty() ? Engine::Ref<Windows::BaseWindow>() : _windows.back();
}

// Drops the references only; the input lock is left as it is.
void WindowsService::Cleanup() {
    _windows.clear();
    _darkens.clear();
}

bool WindowsService::CanOpen() const {
    // Tests the top reference rather than the stack's size, so a destroyed window on top does not
    // block opening.
    return !_touchLocker->IsLocked() && !TopmostWindow();
}

Engine::Task<> WindowsService::WaitUntilCanOpen() {
    // The test captures this, so the service must outlive the wait.
    co_await Engine::WaitUntil([this] { return CanOpen(); });
}

bool WindowsService::IsLoad() const {
    return _factory->IsLoad();
}

bool WindowsService::WasTheWindowOpen(std::string_view window) const {
    const std::string key(window);
    const bool open = Engine::PlayerPrefs::HasKey(key);
    Debug::Log(std::string("WasTheWindowOpen ").append(key).append(" ").append(open ? "True" : "False"));
    return open;
}

bool WindowsService::WasTheWindowOpen(std::string_view window, std::string_view payloadText) const {
    // Must spell the key exactly as RecordKey does, or once-only windows would open again: window
    // A with payload x gives A-x in both.
    return WasTheWindowOpen(std::string(window).append("-").append(payloadText));
}

bool WindowsService::CanClose() const {
    return AnyWindowIsOpen() && !_touchLocker->IsLocked();
}

void WindowsService::WindowOpeningTracking(const std::string& key) const {
    // Only the key's presence is ever tested here; the value 1 carries no meaning.
    Engine::PlayerPrefs::SetInt(key, 1);
}

bool WindowsService::StackIsFull() const {
    return static_cast<int>(_windows.size()) == _maxLayersCount;
}

bool WindowsService::AnyWindowIsOpen() const {
    return !_windows.empty();
}

std::string WindowsService::RecordKey(std::string_view window, const std::optional<WindowPayload>& payload) {
    std::string key(window);
    if (payload) {
        key.append("-").append(payload->text);
    }
    return key;
}

} // namespace UIManagement::UIWindows
