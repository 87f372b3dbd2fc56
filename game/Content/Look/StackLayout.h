#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class RectTransform;
}

namespace Content::Look {

// Stacks the children of a list's content from the top in their sibling order, a gap apart, each as tall as
// its own height, and grows the content to hold them: moving a row among its siblings moves it in the list.
// A row's scale does not change its place (a shrunk row keeps its room until it moves), and rows scale about
// their middle.
class StackLayout : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> content;
    float gap = 0.0F;

    void Refresh();

protected:
    void LateUpdate() override { Refresh(); }
};

} // namespace Content::Look
