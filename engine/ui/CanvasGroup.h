#pragma once

#include "engine/core/Component.h"

namespace Engine {

class GameObject;

// Fades and locks a UI subtree: alphas of nested groups multiply; interactable and blocksRaycasts hold only
// if every group above says so.
class CanvasGroup : public Component {
public:
    float alpha = 1.0F;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The product of the enabled groups' alphas at and above an object.
    [[nodiscard]] static float EffectiveAlpha(const GameObject& object);
    [[nodiscard]] static bool EffectiveInteractable(const GameObject& object);
    [[nodiscard]] static bool EffectiveBlocksRaycasts(const GameObject& object);
};

} // namespace Engine
