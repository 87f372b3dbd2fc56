#pragma once

#include "engine/core/Math.h"

#include <functional>
#include <optional>
#include <string_view>

namespace Engine {
class Camera;
class GameObject;
} // namespace Engine
namespace GameLogic {
class Model;
}

namespace Bot {

// The bot's eyes and finger: where on the screen a tap reaches an item or presses a button, and the tap
// itself, injected through the platform's input so that it takes the player's path.
class BotScreen {
public:
    explicit BotScreen(std::function<void(Engine::Vector2)> injectTap) : _injectTap(std::move(injectTap)) {}

    // A screen point where a tap reaches the item first through the gameplay camera, with no UI element
    // over it; nothing when the item is hidden behind others or off the screen.
    [[nodiscard]] static std::optional<Engine::Vector2> ItemPoint(const GameLogic::Model& model);
    // Where the item's centre shows on the screen; nothing when it is off the screen.
    [[nodiscard]] static std::optional<Engine::Vector2> CentreOf(const GameLogic::Model& model);
    // Whether a UI element takes a tap at that point before the field does.
    [[nodiscard]] static bool UiAt(Engine::Vector2 point);
    // The centre of a button that is shown, can be pressed and is the topmost UI element there.
    [[nodiscard]] static std::optional<Engine::Vector2> ButtonPoint(const Engine::GameObject& button);
    // The centre of the first button of that name in root's subtree that ButtonPoint accepts: of several
    // buttons of one name, one that can be pressed now.
    [[nodiscard]] static std::optional<Engine::Vector2> PressablePoint(std::string_view name,
                                                                       const Engine::GameObject& root);
    // The same for the first button in root's subtree that match accepts.
    [[nodiscard]] static std::optional<Engine::Vector2>
    PressablePoint(const std::function<bool(const Engine::GameObject&)>& match,
                   const Engine::GameObject& root);
    // The first object of that name that is active, in the subtree of root or anywhere.
    [[nodiscard]] static Engine::GameObject* FindActive(std::string_view name,
                                                        const Engine::GameObject* root = nullptr);
    // The object a tap on the field at that point would take (layer of the free items), or null.
    [[nodiscard]] static Engine::GameObject* ItemAt(Engine::Vector2 point);

    void Tap(Engine::Vector2 point) const { _injectTap(point); }

private:
    [[nodiscard]] static const Engine::Camera* GameplayCamera();

    std::function<void(Engine::Vector2)> _injectTap;
};

} // namespace Bot
