#pragma once

#include "game/Services/IService.h"

#include <string_view>

namespace Services::DailyRewardService {

// The daily reward ladder. Level play only asks for the window's first showing after a won level; the
// ladder's claims and timers join this interface with the daily reward's own screen.
class IDailyRewardService : public virtual IService {
public:
    static constexpr std::string_view FullName = "Services.DailyRewardService.IDailyRewardService";

    // Opens the daily reward window once per install, the first time a won level from the third on allows it.
    virtual void FirstOpenDailyWindow() = 0;
};

} // namespace Services::DailyRewardService
