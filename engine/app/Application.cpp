/*
 * Forwards the game's requests to the current App and its platform layer, keeping no state here.
 * Opening a link is the one call with a rule of its own: its scheme is checked before the platform
 * sees it.
 */
#include "engine/app/Application.h"

#include "engine/app/App.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>

namespace Engine {

namespace {

bool IsAllowedLink(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    std::string scheme(url.substr(0, colon));
    // Taking unsigned char matters because std::tolower is undefined for negative char values.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return scheme == "http" || scheme == "https" || scheme == "mailto";
}

} // namespace

std::string Application::PersistentDataPath() {
    return App::Current().PersistentDataPath().string();
}

std::string Application::SystemLanguage() {
    return App::Current().Platform().SystemLanguage();
}

bool Application::IsInternetReachable() {
    return App::Current().Platform().IsInternetReachable();
}

bool Application::OpenURL(std::string_view url) {
    if (!IsAllowedLink(url)) {
        Debug::LogWarning("Refusing to open a link that is not a web or mail address: " + std::string(url));
        return false;
    }
    return App::Current().Platform().OpenURL(url);
}

void Application::Quit() {
    App::Current().Quit();
}

bool Application::IsFocused() {
    return App::Current().IsFocused();
}

Subscription Application::OnFocusChanged(std::function<void(bool)> listener) {
    return App::Current().focusChanged.Subscribe(std::move(listener));
}

Subscription Application::OnQuitting(std::function<void()> listener) {
    return App::Current().quitting.Subscribe(std::move(listener));
}

} // namespace Engine
