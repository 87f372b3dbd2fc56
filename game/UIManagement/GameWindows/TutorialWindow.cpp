/*
 * Drives the tutorial's pages through setupers that pick one entry of a list by name. OnOpening
 * builds them and shows the page for the payload; Start then wires the play button, the swipe area
 * and the dots. Swipes and dot taps both change _currentIndex and end in ShowCurrent, which turns
 * the index into a page name for the dots and the pages alike.
 */
#include "game/UIManagement/GameWindows/TutorialWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Localization/StringExtension.h"
#include "game/Services/AllServices.h"
#include "game/Services/FirebaseService/IAnalyticService.h"
#include "game/Tools/Buttons/CustomButton.h"
#include "game/UIManagement/GameWindows/Tutorial/SwipeArea.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"

#include <algorithm>

namespace UIManagement::GameWindows {

namespace {

// The pointers lead into the vector itself, so its entries must not be added, removed or moved
// while a setuper still uses them.
template <class T>
std::vector<T*> Pointers(std::vector<T>& entries) {
    std::vector<T*> pointers;
    pointers.reserve(entries.size());
    for (T& entry : entries) {
        pointers.push_back(&entry);
    }
    return pointers;
}

} // namespace

void TutorialWindow::OnOpening(TutorialType payload) {
    _tutorialType = payload;
    _bottomWindowsSetuper = std::make_unique<PageSetuper>(Pointers(bottomWindows), "");
    _windowsSetuper = std::make_unique<PageSetuper>(Pointers(windows), "");
    _circlesSetuper = std::make_unique<Tools::SetCurrentObject::CurrentSetuper<Tutorial::HowToPlayCircles>>(
        Pointers(circles), "Main");
    const bool howToPlay = payload == TutorialType::HowToPlay;
    if (titleText) {
        titleText->text = Localization::StringExtension::Translate(howToPlay ? "tutorialWindowTitle_2"
                                                                             : "tutorialWindowTitle_1");
    }
    // HowToPlay is not a page in WindowsList, so it picks its own bottom part and shows the Main
    // page above it. Undo, for example, takes the Main bottom part and the Undo page.
    _bottomWindowsSetuper->SetCurrent(howToPlay ? "HowToPlay" : "Main");
    _windowsSetuper->SetCurrent(howToPlay ? "Main" : ToString(payload));
}

void TutorialWindow::Start() {
    _analytics = _services->Single<Services::FirebaseService::IAnalyticService>();
    play->Init().AddListener([this] { Continue(); }).SetInvokeDelay(0.0F);
    swipeArea->Construct([this] { LeftAction(); }, [this] { RightAction(); });
    for (const Tutorial::HowToPlayCircles& circle : circles) {
        // A dot without an image or a button gets no tap handler, but it stays in the list and is
        // still coloured.
        auto* button = circle.image ? circle.image->GetGameObject().GetComponent<Engine::Button>() : nullptr;
        if (!button) {
            continue;
        }
        // The index comes from the name, so the dots may be listed in an order other than that of
        // WindowsList: Hint gives 2 wherever it stands. A name not found gives 4, the list's size,
        // which ShowPage refuses.
        const auto* page = std::find(WindowsList.begin(), WindowsList.end(), circle.Name());
        const auto index = static_cast<std::int32_t>(page - WindowsList.begin());
        _circleTaps.push_back(button->onClick.Subscribe([this, index] { ShowPage(index); }));
    }
}

void TutorialWindow::ShowPage(std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(WindowsList.size())) {
        return;
    }
    _currentIndex = index;
    ShowCurrent();
}

void TutorialWindow::Continue() {
    if (_analytics) {
        // The step logged is the type the window was opened with, whatever page is showing now.
        _analytics->LogTutorialStep(ToString(_tutorialType));
    }
    _windowsService->CloseTopmostWindow({});
}

void TutorialWindow::RightAction() {
    Engine::Debug::Log("RightAction");
    IncreaseIndex(+1);
    ShowCurrent();
}

void TutorialWindow::LeftAction() {
    Engine::Debug::Log("LeftAction");
    IncreaseIndex(-1);
    ShowCurrent();
}

void TutorialWindow::IncreaseIndex(std::int32_t value) {
    const std::int32_t next = _currentIndex + value;
    // With four pages the index runs from 0 to 3: a step of +1 from 3 gives 4 and is dropped, as
    // is -1 from 0.
    if (next >= 0 && next < static_cast<std::int32_t>(WindowsList.size())) {
        _currentIndex = next;
    }
}

// The index is used unchecked here; ShowPage and IncreaseIndex keep it in range. The setupers must
// exist already, so OnOpening has to have run.
void TutorialWindow::ShowCurrent() {
    const std::string_view page = WindowsList[static_cast<std::size_t>(_currentIndex)];
    _circlesSetuper->SetCurrent(page);
    _windowsSetuper->SetCurrent(page);
}

} // namespace UIManagement::GameWindows
