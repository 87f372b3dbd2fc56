#pragma once

#include "game/Services/IService.h"

#include <string_view>

namespace Services::NotificationsService {

// Defines the game's notifications and starts the notification library.
class INotificationsService : public virtual IService {
public:
    static constexpr std::string_view FullName = "Services.NotificationsService.INotificationsService";
};

} // namespace Services::NotificationsService
