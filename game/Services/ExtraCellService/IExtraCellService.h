#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Services/IService.h"

#include <string_view>

namespace Engine {
class Text;
}

namespace Services::ExtraCellService {

// Whether the eighth cell of the row is open: for ten minutes of wall-clock time after a rewarded advert,
// and then until the next level start.
class IExtraCellService : public virtual IService {
public:
    static constexpr std::string_view FullName = "Services.ExtraCellService.IExtraCellService";

    // The on-screen countdown started (true) or stopped (false).
    [[nodiscard]] virtual Engine::Event<bool>& OnTimerActive() = 0;
    // The result of every check of the cell, with whether it is open.
    [[nodiscard]] virtual Engine::Event<bool>& OnOpenedExtraCell() = 0;

    [[nodiscard]] virtual bool IsOpenExtraCell() const = 0;
    virtual void SetIsOpenExtraCell(bool value) = 0;
    // Whether the advert's ten minutes are still running.
    [[nodiscard]] virtual bool IsTimerActive() const = 0;
    // At every level start and after an advert: opens the cell and starts its countdown while the ten
    // minutes run, closes it otherwise.
    virtual void CheckForOpenExtraCell() = 0;
    // After a rewarded advert: the ten minutes start now.
    virtual void OpenExtraCellForAd() = 0;
    // Where the countdown is shown (the current HUD's text).
    virtual void SetTimerText(Engine::Ref<Engine::Text> text) = 0;
    // Resumes or pauses the on-screen countdown; the real expiry is not affected.
    virtual void SetActiveTimer(bool value) = 0;
};

} // namespace Services::ExtraCellService
