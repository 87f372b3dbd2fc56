#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <string>

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace UIManagement::GameWindows::DailyReward {

// A reward's picture on a step: larger when it is the step's only reward, smaller beside others, with its
// count.
class RewardView final : public Engine::Component {
public:
    Engine::Vector2 soloSize{};
    Engine::Vector2 accompanySize{};
    Engine::Ref<Engine::Text> countText;
    Engine::Ref<Engine::RectTransform> rectTransform;

    void SetColo();
    void SetAccompany();
    // "+" and the text.
    void SetText(const std::string& text);
};

} // namespace UIManagement::GameWindows::DailyReward
