#pragma once

#include "engine/core/Event.h"

#include <string>
#include <string_view>

namespace Engine {

// The game's spelling of the application services of the running App.
class Application {
public:
    static std::string PersistentDataPath();
    static std::string SystemLanguage();
    static bool IsInternetReachable();
    // Opens web (http, https) and mail links with the system; anything else is refused.
    static bool OpenURL(std::string_view url);
    static void Quit();
    static bool IsFocused();
    [[nodiscard]] static Subscription OnFocusChanged(std::function<void(bool)> listener);
    [[nodiscard]] static Subscription OnQuitting(std::function<void()> listener);
};

} // namespace Engine
