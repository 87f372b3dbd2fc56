#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/UILogic/StarsRewardType.h"

namespace Engine {
class Text;
}

namespace UILogic {

// One item of the gift panel: an icon of what is given and its amount, which pops in when shown.
class StarsRewardHud final : public Engine::Component {
public:
    static constexpr float PopDuration = 0.5F;

    StarsRewardType type = StarsRewardType::Coins;
    Engine::Ref<Engine::Text> text;

    void SetActive(bool value);
};

} // namespace UILogic
