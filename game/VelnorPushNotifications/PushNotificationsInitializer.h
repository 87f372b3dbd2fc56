#pragma once

#include "engine/core/Ref.h"
#include "game/VelnorPushNotifications/NotificationsScheduler.h"

namespace VelnorPushNotifications {

class PushNotifications;

// Starts the notifications once per run, on a persistent object.
class PushNotificationsInitializer {
public:
    static constexpr const char* NotificationWithSameIDAlreadyExists =
        "Notification with same ID already exists!";
    static constexpr const char* ObjectName = "PushNotifications";

    static inline bool IsInitialized = false;

    // Throws std::invalid_argument, and starts nothing, when two notifications share an ID.
    static void Initialize(NotificationList allNotifications);
    [[nodiscard]] static PushNotifications* Pushes();

private:
    static inline Engine::Ref<PushNotifications> _pushes;
};

} // namespace VelnorPushNotifications
