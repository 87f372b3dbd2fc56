#pragma once

#include "engine/core/Ref.h"
#include "game/Ads/IGlobalAdService.h"
#include "game/Services/ExtraCellService/IExtraCellService.h"
#include "game/Services/ModelHoldersService/IHolder.h"
#include "game/Services/ServicePtr.h"
#include "game/UIManagement/UIWindows/Windows/Window.h"

#include <string_view>

namespace Tools::Buttons {
class CustomButton;
}

namespace UIManagement::GameWindows {

// The offer of the extra cell: a rewarded advert watched to the end opens the row's eighth cell at once, for
// ten minutes of wall-clock time. An advert closed early pays nothing and the offer stays open.
class AddCellWindow final : public UIWindows::Windows::Window {
public:
    static constexpr std::string_view FullName = "UIManagement.GameWindows.AddCellWindow";

    Engine::Ref<Tools::Buttons::CustomButton> adsBtn;

protected:
    void Start() override;

private:
    void ShowAdvert();

    Services::ServicePtr<Services::ModelHoldersService::IHolder> _holder;
    Services::ServicePtr<Ads::IGlobalAdService> _globalAdService;
    Services::ServicePtr<Services::ExtraCellService::IExtraCellService> _extraCellService;
};

} // namespace UIManagement::GameWindows
