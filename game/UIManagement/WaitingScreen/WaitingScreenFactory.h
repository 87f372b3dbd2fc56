#pragma once

#include "engine/resources/Template.h"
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
    ~WaitingScreenFactory() override { *_alive = false; }
    WaitingScreenFactory(const WaitingScreenFactory&) = delete;
    WaitingScreenFactory& operator=(const WaitingScreenFactory&) = delete;

    Engine::Ref<WaitingScreen> CreateWaitingScreen(Engine::Transform& root) override;

private:
    Engine::Task<> LoadTemplate(std::shared_ptr<bool> alive);

    std::shared_ptr<const Engine::Template> _template;
    // The load finishes on a later frame; it must not write into a factory that is gone by then.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace UIManagement::WaitingScreen
