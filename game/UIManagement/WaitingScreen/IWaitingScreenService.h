#pragma once

#include "game/Services/IService.h"

#include <string_view>

namespace UIManagement::WaitingScreen {

class WaitingScreenConfiguration;

// Shows the full-screen waiting overlay (not a window: no layer, no darken, above all windows). At most one
// is shown at a time.
class IWaitingScreenService : public virtual Services::IService {
public:
    static constexpr std::string_view FullName = "UIManagement.WaitingScreen.IWaitingScreenService";

    // Whether a waiting screen is shown.
    [[nodiscard]] virtual bool IsOpen() const = 0;
    // Shows a waiting screen that closes itself and offers a close button as the configuration says; ignored
    // (its actions never run) while one is already shown.
    virtual void Open(const WaitingScreenConfiguration& configuration) = 0;
    // Closes the shown screen without running any of its actions; nothing when none is shown.
    virtual void Close() = 0;
};

} // namespace UIManagement::WaitingScreen
