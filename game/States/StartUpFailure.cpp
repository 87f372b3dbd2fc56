/*
 * Collects what went wrong during start-up and reduces it to one error for the player.
 * ServiceFailed is called during the pass, Problem after it, and Show opens the window for the
 * error it is given. The cause text travels separately, through Report into a static slot that a
 * newly constructed StartUpFailure clears.
 */
#include "game/States/StartUpFailure.h"

#include "engine/core/Log.h"
#include "game/Services/AllServices.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/UIManagement/GameWindows/ErrorWindow.h"
#include "game/UIManagement/UIWindows/Factory/IUIRootFactory.h"
#include "game/UIManagement/UIWindows/Factory/IWindowsFactory.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"

namespace States {

using UIManagement::GameWindows::ErrorType;

void StartUpFailure::ServiceFailed(std::string_view service, std::string_view reason) {
    if (!_firstFailure) {
        _firstFailure = std::string(service) + ": " + std::string(reason);
    }
}

std::optional<ErrorType> StartUpFailure::Problem(Services::AllServices& services) const {
    const auto databases = services.Single<Services::DataManagementService::IGlobalDatabaseService>();
    // A broken install takes precedence: if a service failed as well, only the install is
    // reported.
    if (databases && databases->IsInstallBroken()) {
        Report("its packaged tables are missing or unreadable, the install is broken");
        return ErrorType::BROKEN_INSTALL;
    }
    if (_firstFailure) {
        Report("a service failed to initialise: " + *_firstFailure);
        return ErrorType::START_FAILED;
    }
    return std::nullopt;
}

void StartUpFailure::Report(std::string cause) {
    cause.insert(0, "The game cannot start: ");
    Engine::Debug::LogError(cause);
    // Moved only after logging, since the log call still needs the text.
    s_reported = std::move(cause);
}

void StartUpFailure::Show(Services::AllServices& services, ErrorType error) {
    // The roots come first because the window is opened inside them.
    services.Single<UIManagement::UIWindows::Factory::IUIRootFactory>()->CreateUIRoot();
    services.Single<UIManagement::UIWindows::Factory::IWindowsFactory>()->CreateWindowsRoot();
    services.Single<UIManagement::UIWindows::IWindowsService>()
        ->OpenInCurrentLayer<UIManagement::GameWindows::ErrorWindow>(error);
}

} // namespace States
