#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class RectTransform;
}

namespace Content::Look {

class StackLayout;

// Keeps a titled card as tall as the rows its body stacks from the top plus what stands below them, so a
// row hidden while the window is open (a setting the device lacks) closes up instead of leaving a gap.
class CardFit : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> card; // the rect the card fills
    Engine::Ref<StackLayout> rows;
    float below = 0.0F; // body height under the rows: buttons pinned to the bottom, with their gap

    void Refresh();

protected:
    void LateUpdate() override { Refresh(); }
};

} // namespace Content::Look
