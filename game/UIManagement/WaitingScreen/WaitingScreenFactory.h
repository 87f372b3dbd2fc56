#pragma once

#include "engine/resources/Template.h"
#include "engine/tasks/RoutineOwner.h"
#include "engine/tasks/Task.h"
#include "game/UIManagement/WaitingScreen/IWaitingScreenFactory.h"

#include <memory>
#include <string_view>

namespace UIManagement::WaitingScreen {

// Starts loading the waiting screen's template when it is made; screens can be made once it has loaded.
class WaitingScreenFactory final : public IWaitingScreenFactory {
public:
    static constexpr std::string_view Path = "UIManagement/WaitingScreen";

    WaitingScreenFactory();
    WaitingScreenFactory(const WaitingScreenFactory&) = delete;
    WaitingScreenFactory& operator=(const WaitingScreenFactory&) = delete;

    Engine::Ref<WaitingScreen> CreateWaitingScreen(Engine::Transform& root) override;

private:
    Engine::Task<> LoadTemplate();

    std::shared_ptr<const Engine::Template> _template;
    // The load finishes on a later frame; it stops with the factory, so it never writes into one that is
    // gone.
    Engine::RoutineOwner _routines;
};

} // namespace UIManagement::WaitingScreen
