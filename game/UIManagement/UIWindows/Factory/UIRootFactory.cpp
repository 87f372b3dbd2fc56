/*
 * Builds a scene's UI root from its template and remembers the root, its canvas and the event
 * system for the getters. CreateUIRoot replaces all three, so it must run after each scene load
 * before they are read.
 */
#include "game/UIManagement/UIWindows/Factory/UIRootFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

#include <stdexcept>
#include <string>

namespace UIManagement::UIWindows::Factory {

void UIRootFactory::CreateUIRoot() {
    const auto source = Engine::Resources::Load<Engine::Template>(UIRootPath);
    // Thrown before a field changes, so the earlier references stay as they were.
    if (!source) {
        throw std::runtime_error(
            std::string("The UI root template ").append(UIRootPath).append(" is missing"));
    }
    Engine::GameObject& root = Engine::Resources::Instantiate(*source);
    // The template's top object must carry the Canvas, since the next lines write to it.
    _uiRootCanvas = root.GetComponent<Engine::Canvas>();
    _uiRootCanvas->worldCamera = Engine::Camera::Main();
    _uiRootCanvas->planeDistance = PlaneDistance;
    _uiRoot = root.GetTransform();
    FindEventSystem();
}

void UIRootFactory::FindEventSystem() {
    // Searching first avoids a second event system in a scene that brings its own.
    _eventSystem = Engine::FindObjectOfType<Engine::EventSystem>();
    if (!_eventSystem) {
        _eventSystem = Engine::GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>();
    }
}

} // namespace UIManagement::UIWindows::Factory
