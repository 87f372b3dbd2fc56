#include "game/UIManagement/UIWindows/Windows/Window.h"

namespace UIManagement::UIWindows::Windows {

void Window::Open(std::function<void()> onComplete) {
    OnOpening();
    // The opening tweens die with the window, so the completion runs only while it exists.
    PlayOpening([this, onComplete = std::move(onComplete)] {
        OnOpened();
        if (onComplete) {
            onComplete();
        }
    });
}

} // namespace UIManagement::UIWindows::Windows
