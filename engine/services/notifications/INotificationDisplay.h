#pragma once

#include "engine/services/notifications/ScheduledNotification.h"

#include <string>
#include <tl/expected.hpp>

namespace Engine::Notifications {

// Shows notifications on the desktop now.
class INotificationDisplay {
public:
    virtual ~INotificationDisplay() = default;
    [[nodiscard]] virtual tl::expected<void, std::string> Show(const ScheduledNotification& notification) = 0;
    // Takes a shown notification off the screen; nothing when none with that id is shown.
    virtual void Close(std::int32_t id) = 0;
};

} // namespace Engine::Notifications
