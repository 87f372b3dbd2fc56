#pragma once

namespace Engine {
class GameObject;
class RectTransform;
} // namespace Engine

namespace Tools {

// Rectangles that cover their parent: the whole of it, or all but a margin (a negative margin reaches past
// the parent on every side, as a darkening panel does).
class SceneObjectExtensions {
public:
    static Engine::RectTransform& ToFullScreenRect(Engine::GameObject& object);
    static Engine::RectTransform& SetScreenRect(Engine::GameObject& object, float value);
};

} // namespace Tools
