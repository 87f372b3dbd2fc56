/*
 * Turns the application's focus and quit events into calls on the scheduler. Initialize builds the
 * scheduler and clears what an earlier run left; until then the events do nothing.
 */
#include "game/VelnorPushNotifications/PushNotifications.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "game/VelnorPushNotifications/DesktopNotificationsScheduler.h"

namespace VelnorPushNotifications {

void PushNotifications::Initialize(NotificationList allNotifications) {
    // Kept here as well as in the scheduler because IsInitialized tests it: with an empty list the
    // component ignores every event.
    _allNotifications = std::move(allNotifications);
    _notificationsScheduler = std::make_unique<DesktopNotificationsScheduler>(
        _allNotifications, Engine::Application::PersistentDataPath(),
        Engine::Notifications::DesktopNotificationServices::Current());
    _notificationsScheduler->Initialize();
    // Needs the stored schedule that the line above has read, since that says whether timers must
    // be stopped.
    _notificationsScheduler->CancelAll();
}

void PushNotifications::Update() {
    if (IsInitialized()) {
        _notificationsScheduler->Update();
    }
}

void PushNotifications::OnApplicationFocus(bool hasFocus) {
    if (!IsInitialized()) {
        return;
    }
    Engine::Debug::Log(std::string("OnApplicationFocus Notifications ") + (hasFocus ? "True" : "False"));
    if (hasFocus) {
        _notificationsScheduler->CancelAll();
    } else {
        _notificationsScheduler->ScheduleAll();
    }
}

void PushNotifications::OnApplicationQuit() {
    if (!IsInitialized()) {
        return;
    }
    Engine::Debug::Log("OnApplicationQuit Notifications ");
    // Scheduling comes first because HandOver passes on only what is pending.
    _notificationsScheduler->ScheduleAll();
    _notificationsScheduler->HandOver();
}

} // namespace VelnorPushNotifications
