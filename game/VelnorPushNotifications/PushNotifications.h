#pragma once

#include "engine/core/Component.h"
#include "game/VelnorPushNotifications/NotificationsScheduler.h"

#include <memory>

namespace VelnorPushNotifications {

// Lives on a persistent object for the whole run: schedules every notification when the game loses focus or
// quits, and cancels them all when it regains focus, so that none is pending while the game is in front.
class PushNotifications : public Engine::Component {
public:
    void Initialize(NotificationList allNotifications);
    [[nodiscard]] bool IsInitialized() const { return !_allNotifications.empty() && _notificationsScheduler; }
    [[nodiscard]] NotificationsScheduler* Scheduler() const { return _notificationsScheduler.get(); }

protected:
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

private:
    NotificationList _allNotifications;
    std::unique_ptr<NotificationsScheduler> _notificationsScheduler;
};

} // namespace VelnorPushNotifications
