#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace UIManagement::WaitingScreen {

class WaitingScreen;

// Makes waiting screens from their template.
class IWaitingScreenFactory {
public:
    virtual ~IWaitingScreenFactory() = default;

    // A new screen as the last child of root, so that it covers what root holds.
    virtual Engine::Ref<WaitingScreen> CreateWaitingScreen(Engine::Transform& root) = 0;
};

} // namespace UIManagement::WaitingScreen
