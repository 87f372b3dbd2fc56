#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Services/ServicePtr.h"
#include "game/Tools/SetCurrentObject/CurrentSetuper.h"
#include "game/UIManagement/GameWindows/Tutorial/HowToPlayCircles.h"
#include "game/UIManagement/GameWindows/Tutorial/HowToPlayWindow.h"
#include "game/UIManagement/GameWindows/TutorialType.h"
#include "game/UIManagement/UIWindows/Windows/PayloadWindow.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class Text;
}
namespace Services::FirebaseService {
class IAnalyticService;
}
namespace Tools::Buttons {
class CustomButton;
}
namespace UIManagement::GameWindows::Tutorial {
class SwipeArea;
}

namespace UIManagement::GameWindows {

// The tutorial's pages: the one the payload names first, then Main, Undo, Hint and Shuffle in that order as
// the player swipes, with a dot per page under them and the play button that closes the window.
class TutorialWindow final : public UIWindows::Windows::PayloadWindow<TutorialType> {
public:
    static constexpr std::string_view FullName = "UIManagement.GameWindows.TutorialWindow";
    static constexpr std::array<std::string_view, 4> WindowsList{"Main", "Undo", "Hint", "Shuffle"};

    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Tools::Buttons::CustomButton> play;
    std::vector<Tutorial::HowToPlayWindow> windows;
    std::vector<Tutorial::HowToPlayWindow> bottomWindows;
    Engine::Ref<Tutorial::SwipeArea> swipeArea;
    std::vector<Tutorial::HowToPlayCircles> circles;

    // The next page (a swipe to the left) and the previous one (to the right); past either end the page
    // stays.
    void RightAction();
    void LeftAction();
    // A tap on a page's dot: that page.
    void ShowPage(std::int32_t index);

    [[nodiscard]] std::int32_t CurrentIndex() const { return _currentIndex; }

protected:
    void OnOpening(TutorialType payload) override;
    void Start() override;

private:
    void Continue();
    void IncreaseIndex(std::int32_t value);
    void ShowCurrent();

    using PageSetuper = Tools::SetCurrentObject::CurrentSetuper<Tutorial::HowToPlayWindow>;
    std::unique_ptr<PageSetuper> _windowsSetuper;
    std::unique_ptr<PageSetuper> _bottomWindowsSetuper;
    std::unique_ptr<Tools::SetCurrentObject::CurrentSetuper<Tutorial::HowToPlayCircles>> _circlesSetuper;
    std::int32_t _currentIndex = 0;
    TutorialType _tutorialType = TutorialType::HowToPlay;
    Services::ServicePtr<Services::FirebaseService::IAnalyticService> _analytics;
    std::vector<Engine::Subscription> _circleTaps;
};

} // namespace UIManagement::GameWindows
