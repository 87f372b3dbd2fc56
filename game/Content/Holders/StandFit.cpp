/*
 * Rescales a stand once, at start, so that its world width becomes the chosen share of its parent
 * rectangle's width.
 */
#include "game/Content/Holders/StandFit.h"

#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>

namespace Content {

void StandFit::Start() {
    Engine::Transform& transform = GetTransform();
    const Engine::RectTransform* place = Engine::RectTransform::Of(transform.Parent());
    if (!place) {
        return;
    }
    const auto corners = place->GetWorldCorners();
    const float placeWidth = glm::distance(corners[0], corners[3]);
    const float worldScale = glm::length(Engine::Vector3(transform.LocalToWorldMatrix()[0]));
    if (placeWidth <= 0.0F || worldScale <= 0.0F) {
        return;
    }
    // For a place 2 units wide and a stand of 0.7 * 3.4 = 2.38, the factor is 0.85 * 2 / 2.38,
    // about 0.71.
    transform.SetLocalScale(transform.LocalScale() * (fill * placeWidth / (width * worldScale)));
}

} // namespace Content
