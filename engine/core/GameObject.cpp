/*
 * Keeps an object's component list, remembered type lookups and transform pointer in step, and
 * tells the world when components or the active flag change. The constructor puts a plain
 * Transform first in the list, so the hierarchy helpers follow _transform without a null check.
 * Parent and child links live in the transforms.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

#include <cassert>

namespace Engine {

GameObject::GameObject(Key, World& world, std::string name, Scene& scene)
    : _world(world), _name(std::move(name)), _scene(&scene) {
    auto transform = std::make_unique<Transform>();
    transform->_gameObject = this;
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name) {
    return World::Current().CreateGameObject(std::move(name));
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* object = this; object; object = object->ParentObject()) {
        if (!object->_activeSelf) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    _world.OnActiveChanged(*this);
}

void GameObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < 32);
    _layer = layer;
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    component->_gameObject = this;
    Component& attached = *component;
    _components.push_back(std::move(component));
    // Cleared before the world is told, so a lookup made from there cannot return a remembered
    // "none" for the new component's type.
    ForgetLookups();
    _world.OnComponentAttached(attached);
    return attached;
}

Transform& GameObject::ReplaceTransform(std::unique_ptr<Transform> transform) {
    transform->_gameObject = this;
    // Must come before the loop, whose assignment destroys the old transform.
    transform->Adopt(*_transform);
    Transform& replacement = *transform;
    for (auto& component : _components) {
        if (component.get() == _transform) {
            // Taking over the old slot keeps the component order.
            component = std::move(transform);
            break;
        }
    }
    // Changed only after the loop, which finds the slot by the old pointer.
    _transform = &replacement;
    ForgetLookups();
    _world.OnComponentAttached(replacement);
    return replacement;
}

std::size_t GameObject::ChildObjectCount() const {
    return _transform->ChildCount();
}

GameObject& GameObject::ChildObject(std::size_t index) const {
    return _transform->GetChild(index).GetGameObject();
}

const GameObject* GameObject::ParentObject() const {
    const Transform* parent = _transform->Parent();
    return parent ? &parent->GetGameObject() : nullptr;
}

} // namespace Engine
