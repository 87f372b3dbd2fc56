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
    // The wheel and the window's focus are optional: a platform without them gets no scrolls or focus
    // changes.
    explicit BotScreen(std::function<void(Engine::Vector2)> injectTap,
                       std::function<void(Engine::Vector2 at, Engine::Vector2 notches)> injectScroll = {},
                       std::function<void(bool)> injectFocus = {})
        : _injectTap(std::move(injectTap)), _injectScroll(std::move(injectScroll)),
          _injectFocus(std::move(injectFocus)) {}

    // A screen point where a tap reaches the item first through the gameplay camera, with no UI element
    // over it; nothing when the item is hidden behind others or off the screen.
    [[nodiscard]] static std::optional<Engine::Vector2> ItemPoint(const GameLogic::Model& model);
    // Where the item's centre shows on the screen; nothing when it is off the screen.
    [[nodiscard]] static std::optional<Engine::Vector2> CentreOf(const GameLogic::Model& model);
    // The same for any object of the level's world (a cell of the row).
    [[nodiscard]] static std::optional<Engine::Vector2> CentreOf(const Engine::GameObject& object);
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
    // Wheel notches turned with the pointer at a screen point in the next frame, positive y up; false where
    // the platform has no wheel to turn.
    bool Scroll(Engine::Vector2 at, Engine::Vector2 notches) const {
        return _injectScroll && (_injectScroll(at, notches), true);
    }
    [[nodiscard]] bool CanScroll() const { return static_cast<bool>(_injectScroll); }
    // The game's window loses or regains the focus, as when the player switches to another application.
    bool SetFocus(bool hasFocus) const { return _injectFocus && (_injectFocus(hasFocus), true); }

private:
    [[nodiscard]] static const Engine::Camera* GameplayCamera();

    std::function<void(Engine::Vector2)> _injectTap;
    std::function<void(Engine::Vector2, Engine::Vector2)> _injectScroll;
    std::function<void(bool)> _injectFocus;
};

} // namespace Bot
