/*
 * Checks the notification list and hands it to a single PushNotifications component, creating its
 * object if there is none. After one successful run, further calls do nothing.
 */
#include "game/VelnorPushNotifications/PushNotificationsInitializer.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/VelnorPushNotifications/PushNotifications.h"

#include <set>
#include <stdexcept>

namespace VelnorPushNotifications {

void PushNotificationsInitializer::Initialize(NotificationList allNotifications) {
    if (IsInitialized) {
        return;
    }
    std::set<std::int32_t> ids;
    for (const auto& notification : allNotifications) {
        // Schedulers find entries by ID, so two notifications sharing one would replace each
        // other. The IDs 1, 2, 1 throw at the third, before any object is made.
        if (!ids.insert(notification->ID()).second) {
            throw std::invalid_argument(NotificationWithSameIDAlreadyExists);
        }
    }
    Engine::Debug::Log("Initialize");
    PushNotifications* pushes = Engine::FindObjectOfType<PushNotifications>();
    if (!pushes) {
        Engine::GameObject& carrier = Engine::GameObject::Create(ObjectName);
        Engine::DontDestroyOnLoad(carrier);
        pushes = &carrier.AddComponent<PushNotifications>();
    }
    _pushes = pushes;
    pushes->Initialize(std::move(allNotifications));
    // Set last, so a call that threw can be repeated with a corrected list.
    IsInitialized = true;
}

PushNotifications* PushNotificationsInitializer::Pushes() {
    return _pushes.Get();
}

} // namespace VelnorPushNotifications
