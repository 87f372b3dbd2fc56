#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace Content::Look {

// The red pill on an icon's corner that says how many there are. It widens with the number's digits so
// that "1250" fits as well as "3", and stays a circle for one digit.
class CountBadge : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> rect;
    Engine::Ref<Engine::Text> text;

    [[nodiscard]] int Count() const { return _count; }
    void SetCount(int count);

private:
    int _count = 0;
};

} // namespace Content::Look
