#pragma once

#include "engine/core/Component.h"

namespace UILogic {

// The splash of the start scene. Its animation calls AnimationEnd when it has played; nothing follows from
// it.
class PreloaderHud : public Engine::Component {
public:
    void AnimationEnd() {}
};

} // namespace UILogic
