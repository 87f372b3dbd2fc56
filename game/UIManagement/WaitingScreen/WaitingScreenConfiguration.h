#pragma once

#include <functional>

namespace UIManagement::WaitingScreen {

// How one showing of the waiting screen behaves: when it closes by itself and what then runs, and whether
// (and after how long) the player gets a close button, and what pressing it runs. Made only by its Builder.
class WaitingScreenConfiguration {
public:
    static constexpr int DefaultAutoCloseTime = 10;

    class Builder;

    [[nodiscard]] float AutoCloseDelay() const { return _autoCloseDelay; }
    [[nodiscard]] const std::function<void()>& OnAutoClose() const { return _onAutoClose; }
    [[nodiscard]] bool WithCloseButton() const { return _withCloseButton; }
    [[nodiscard]] const std::function<void()>& OnUserClosed() const { return _onUserClosed; }
    [[nodiscard]] float CloseButtonShowingDelay() const { return _closeButtonShowingDelay; }

private:
    WaitingScreenConfiguration() = default;

    float _autoCloseDelay = DefaultAutoCloseTime;
    std::function<void()> _onAutoClose;
    bool _withCloseButton = false;
    std::function<void()> _onUserClosed;
    float _closeButtonShowingDelay = 0.0F;
};

// Collects the settings of a waiting screen; each setter returns the builder, so calls chain.
class WaitingScreenConfiguration::Builder {
public:
    Builder& SetAutoCloseTime(float timeout);
    Builder& SetOnAutoCloseAction(std::function<void()> onTimeout);
    // Shows a close button after delay seconds of game time.
    Builder& SetWithCloseButton(float delay);
    Builder& SetOnUserClosedAction(std::function<void()> onUserClosed);
    // A configuration with a copy of the settings made so far.
    [[nodiscard]] WaitingScreenConfiguration Build() const;

    [[nodiscard]] float AutoCloseDelay() const { return _autoCloseDelay; }
    [[nodiscard]] const std::function<void()>& OnAutoClose() const { return _onAutoClose; }
    [[nodiscard]] bool WithCloseButton() const { return _withCloseButton; }
    [[nodiscard]] const std::function<void()>& OnUserClosed() const { return _onUserClosed; }
    [[nodiscard]] float CloseButtonShowingDelay() const { return _closeButtonShowingDelay; }

private:
    float _autoCloseDelay = DefaultAutoCloseTime;
    std::function<void()> _onAutoClose;
    bool _withCloseButton = false;
    std::function<void()> _onUserClosed;
    float _closeButtonShowingDelay = 0.0F;
};

} // namespace UIManagement::WaitingScreen
