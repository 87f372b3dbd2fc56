#pragma once

#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"

namespace Engine {

class GameObject;
class Transform;
class World;

// A part of a scene object, owned by it. The life cycle hooks are called by the world:
// Awake when added to an active object (or when its object first becomes active), OnEnable and OnDisable
// as the component becomes active and enabled or stops being so, Start before its first Update,
// Update and LateUpdate every frame while active and enabled, OnDestroy when it is destroyed.
class Component : public Trackable {
public:
    Component() = default;
    ~Component() override = default;

    [[nodiscard]] GameObject& GetGameObject() const { return *_gameObject; }
    [[nodiscard]] Transform& GetTransform() const;

    [[nodiscard]] bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    [[nodiscard]] bool IsActiveAndEnabled() const;

    template <class T>
    [[nodiscard]] T* GetComponent() const;

    // Runs a task bound to this component: when the object is destroyed or deactivated the task's frame is
    // destroyed at its suspension point and never resumes.
    CoroutineHandle StartCoroutine(Task<> routine);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class World;
    friend class GameObject;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledNow = false;
    bool _started = false;
    bool _destroyPending = false;
};

} // namespace Engine

#include "engine/core/GameObject.h"

template <class T>
T* Engine::Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
