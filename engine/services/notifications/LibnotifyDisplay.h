#pragma once

#include "engine/services/notifications/INotificationDisplay.h"

#include <map>
#include <string>

namespace Engine::Notifications {

// The freedesktop notification service on the session bus, through libnotify. Each call talks to the bus
// at once; a shown notification is kept so that it can be taken back.
class LibnotifyDisplay final : public INotificationDisplay {
public:
    explicit LibnotifyDisplay(std::string applicationName);
    ~LibnotifyDisplay() override;
    LibnotifyDisplay(const LibnotifyDisplay&) = delete;
    LibnotifyDisplay& operator=(const LibnotifyDisplay&) = delete;

    [[nodiscard]] tl::expected<void, std::string> Show(const ScheduledNotification& notification) override;
    void Close(std::int32_t id) override;

    // Whether a session bus is there to talk to. Without one, libnotify would have the bus library start a
    // bus of its own for the X display; a game has no business leaving such a daemon behind.
    [[nodiscard]] static bool HasSessionBus();

private:
    std::string _applicationName;
    std::map<std::int32_t, void*> _shown; // NotifyNotification*, kept out of this header with its GLib types
};

} // namespace Engine::Notifications
