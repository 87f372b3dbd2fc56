/*
 * Maps items, cells and buttons to screen points by asking the same questions a real tap would.
 * Items go from world position through the gameplay camera to a screen point, which is then cast
 * back into the field and tested against the UI. Buttons go from their screen rectangle to its
 * centre, which must hit the button itself in the UI raycast. Nothing is cached, so a point holds
 * only for the moment it was computed.
 */
#include "game/Bot/BotScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/GameLogic/Model.h"
#include "game/GameLogic/SelectItem.h"
#include "game/Services/InputService/InputService.h"
#include "game/Tools/Buttons/CustomButton.h"

#include <array>

namespace Bot {

namespace {

using Services::InputService::InputService;

// The z test drops points that are not in front of the camera, whose x and y could still fall
// inside the screen. The upper bounds are exclusive: at width 1920, x = 1920 is already off.
bool OnScreen(const Engine::Vector3& point) {
    return point.z > 0.0F && point.x >= 0.0F && point.y >= 0.0F &&
           point.x < static_cast<float>(Engine::Screen::Width()) &&
           point.y < static_cast<float>(Engine::Screen::Height());
}

// The walk starts at the object itself, so a root counts as within itself.
bool IsWithin(const Engine::GameObject& object, const Engine::GameObject& root) {
    for (const Engine::Transform* at = &object.GetTransform(); at; at = at->Parent()) {
        if (&at->GetGameObject() == &root) {
            return true;
        }
    }
    return false;
}

} // namespace

const Engine::Camera* BotScreen::GameplayCamera() {
    return Engine::Camera::WithTag(GameLogic::SelectItem::GameplayCameraTag);
}

Engine::GameObject* BotScreen::ItemAt(Engine::Vector2 point) {
    const Engine::Camera* camera = GameplayCamera();
    Engine::RaycastHit hit;
    // Distance and layer mask come from the input service, so the ray is limited as the game's own
    // input defines it. The camera test comes first because the ray is built from the camera.
    if (!camera || !Engine::Physics::Raycast(camera->ScreenPointToRay(point), InputService::MaxDistance,
                                             InputService::LayerMask, hit)) {
        return nullptr;
    }
    return hit.gameObject;
}

// The centre first; where another item covers it, points around it on the field's plane.
std::optional<Engine::Vector2> BotScreen::ItemPoint(const GameLogic::Model& model) {
    static constexpr float Step = 0.22F;
    // The offsets move along x and z only: for a centre at (1, 0, 2) the second try is (1.22, 0,
    // 2) and the last (1, 0, 1.78).
    static constexpr std::array<Engine::Vector3, 5> Offsets{
        {{0, 0, 0}, {Step, 0, 0}, {-Step, 0, 0}, {0, 0, Step}, {0, 0, -Step}}};
    const Engine::Camera* camera = GameplayCamera();
    if (!camera) {
        return std::nullopt;
    }
    const Engine::Vector3 centre = model.GetTransform().Position();
    for (const Engine::Vector3& offset : Offsets) {
        const Engine::Vector3 screen = camera->WorldToScreenPoint(centre + offset);
        if (!OnScreen(screen)) {
            continue;
        }
        const Engine::Vector2 point(screen.x, screen.y);
        // The first hit must be this very item, not another of its kind. A covered or off-screen
        // point only moves the search on to the next offset.
        if (ItemAt(point) == &model.GetGameObject() && !Engine::EventSystem::RaycastAt(point)) {
            return point;
        }
    }
    return std::nullopt;
}

std::optional<Engine::Vector2> BotScreen::CentreOf(const GameLogic::Model& model) {
    return CentreOf(model.GetGameObject());
}

// Unlike ItemPoint, this does not test what covers the centre, so the point may lie under another
// item or a window.
std::optional<Engine::Vector2> BotScreen::CentreOf(const Engine::GameObject& object) {
    const Engine::Camera* camera = GameplayCamera();
    if (!camera) {
        return std::nullopt;
    }
    const Engine::Vector3 screen = camera->WorldToScreenPoint(object.GetTransform().Position());
    return OnScreen(screen) ? std::optional<Engine::Vector2>(Engine::Vector2(screen.x, screen.y))
                            : std::nullopt;
}

bool BotScreen::UiAt(Engine::Vector2 point) {
    return Engine::EventSystem::RaycastAt(point) != nullptr;
}

std::optional<Engine::Vector2> BotScreen::ButtonPoint(const Engine::GameObject& object) {
    const auto* button = object.GetComponent<Engine::Button>();
    const auto* rect = dynamic_cast<const Engine::RectTransform*>(&object.GetTransform());
    if (!object.ActiveInHierarchy() || !button || !button->Interactable() || !rect) {
        return std::nullopt;
    }
    // A custom button carries a flag of its own besides the one of the engine's button, and both
    // must allow the press; a button without that component passes here.
    if (const auto* custom = object.GetComponent<Tools::Buttons::CustomButton>();
        custom && !custom->interactable) {
        return std::nullopt;
    }
    const Engine::Rect area = rect->ScreenRect();
    const Engine::Vector2 centre(area.x + 0.5F * area.width, area.y + 0.5F * area.height);
    const Engine::GameObject* top = Engine::EventSystem::RaycastAt(centre);
    // The topmost element may be a child of the button, such as its label, so the hit is accepted
    // anywhere in the button's subtree.
    if (!top || !IsWithin(*top, object)) {
        return std::nullopt;
    }
    return centre;
}

std::optional<Engine::Vector2> BotScreen::PressablePoint(std::string_view name,
                                                         const Engine::GameObject& root) {
    return PressablePoint([name](const Engine::GameObject& object) { return object.Name() == name; }, root);
}

std::optional<Engine::Vector2>
BotScreen::PressablePoint(const std::function<bool(const Engine::GameObject&)>& match,
                          const Engine::GameObject& root) {
    for (const auto& object : Engine::World::Current().Objects()) {
        if (object->ActiveInHierarchy() && match(*object) && IsWithin(*object, root)) {
            // A match that cannot be pressed now does not end the search; a later object may still
            // give a point.
            if (const auto point = ButtonPoint(*object)) {
                return point;
            }
        }
    }
    return std::nullopt;
}

Engine::GameObject* BotScreen::FindActive(std::string_view name, const Engine::GameObject* root) {
    // The first match in the world's object order wins, and a null root lifts the subtree
    // condition.
    for (const auto& object : Engine::World::Current().Objects()) {
        if (object->Name() == name && object->ActiveInHierarchy() && (!root || IsWithin(*object, *root))) {
            return object.get();
        }
    }
    return nullptr;
}

} // namespace Bot
