#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace Engine {
class CanvasGroup;
}

// What the window animations share: their canvas group and the size of the window's rectangle.
namespace UIManagement::UIWindows::Animations::AnimationTweens {

// The canvas group on the window's object, added when there is none.
Engine::CanvasGroup& CanvasGroupOf(Engine::Transform& transform);

// A tween of the group's alpha, bound to the group.
Engine::Tween FadeTo(Engine::CanvasGroup& group, float alpha, float duration);

// The window rectangle's size now; zero for a plain transform.
Engine::Vector2 RectSize(const Engine::Transform& transform);

} // namespace UIManagement::UIWindows::Animations::AnimationTweens
