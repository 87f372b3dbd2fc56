/*
 * Gathers the settings of a waiting screen through chained setters and copies them into a
 * configuration in Build. Settings left alone keep the defaults of the builder's fields.
 */
#include "game/UIManagement/WaitingScreen/WaitingScreenConfiguration.h"

namespace UIManagement::WaitingScreen {

using Builder = WaitingScreenConfiguration::Builder;

Builder& Builder::SetAutoCloseTime(float timeout) {
    _autoCloseDelay = timeout;
    return *this;
}

Builder& Builder::SetOnAutoCloseAction(std::function<void()> onTimeout) {
    _onAutoClose = std::move(onTimeout);
    return *this;
}

Builder& Builder::SetWithCloseButton(float delay) {
    // The delay alone cannot ask for a button: 0 is its default and also a valid delay, so the
    // flag carries the choice.
    _withCloseButton = true;
    _closeButtonShowingDelay = delay;
    return *this;
}

Builder& Builder::SetOnUserClosedAction(std::function<void()> onUserClosed) {
    _onUserClosed = std::move(onUserClosed);
    return *this;
}

// The actions are copied, not moved, so the same builder can build again.
WaitingScreenConfiguration Builder::Build() const {
    WaitingScreenConfiguration configuration;
    configuration._autoCloseDelay = _autoCloseDelay;
    configuration._onAutoClose = _onAutoClose;
    configuration._withCloseButton = _withCloseButton;
    configuration._onUserClosed = _onUserClosed;
    configuration._closeButtonShowingDelay = _closeButtonShowingDelay;
    return configuration;
}

} // namespace UIManagement::WaitingScreen
