/*
 * Writes the preference records that mark a level's opening windows as already shown, so it has to
 * run before the level looks them up.
 */
#include "app/demos/SeenWindows.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/UIManagement/GameWindows/NewItemsWindow.h"
#include "game/UIManagement/GameWindows/TutorialType.h"
#include "game/UIManagement/GameWindows/TutorialWindow.h"

#include <string>

namespace Demos {

void RecordLevelStartWindowsSeen() {
    using UIManagement::GameWindows::NewItemsWindow;
    using UIManagement::GameWindows::TutorialType;
    using UIManagement::GameWindows::TutorialWindow;
    // The key ends in the payload, here 1; records for other payloads are left as they are.
    Engine::PlayerPrefs::SetInt(std::string(NewItemsWindow::FullName) + "-1", 1);
    // A record per payload, keyed as the window service writes it.
    for (const TutorialType type :
         {TutorialType::Main, TutorialType::Undo, TutorialType::Hint, TutorialType::Shuffle}) {
        Engine::PlayerPrefs::SetInt(std::string(TutorialWindow::FullName) + "-" + std::string(ToString(type)),
                                    1);
    }
}

} // namespace Demos
