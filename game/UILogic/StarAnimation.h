#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace Engine {
class GameObject;
class Image;
class Transform;
} // namespace Engine

namespace UILogic {

// One star slot of the win window: it pops in lit or unlit, and a lit one sends a copy of itself flying into
// the stars-bonus bar.
class StarAnimation final : public Engine::Component {
public:
    static constexpr float PopDuration = 0.35F;
    static constexpr float FlyDuration = 0.5F;
    static constexpr float FlyEndScale = 0.3F;

    Engine::Ref<Engine::Image> _starImage;
    std::string _activeSprite;
    std::string _unactiveSprite;
    // The tints of the two looks, so one sprite can serve both.
    Engine::Color activeColor = Engine::Color::White();
    Engine::Color unactiveColor = Engine::Color::White();
    // The star that flies, hidden until it does, and where it flies to.
    Engine::Ref<Engine::GameObject> starGO;
    Engine::Ref<Engine::Transform> moveTo;
    bool isActive = false;

    // Both pop in on real time, so they play while the game is paused.
    void ShowActiveStar();
    void ShowUnactiveStar();
    // Only a lit star flies; callback runs when it arrives.
    void FlyToProgressBar(std::function<void()> callback);

private:
    void Show(bool active);
};

} // namespace UILogic
