#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

#include <string>

namespace UILogic {

// One star of a level button: lit or empty, shown on the image of its own object.
class LevelMapStars final : public Engine::Component {
public:
    std::string activeStar;
    std::string emptyStar;
    // The tints of the two looks, so one sprite can serve both.
    Engine::Color activeColor = Engine::Color::White();
    Engine::Color emptyColor = Engine::Color::White();

    void SetActiveStar();
    void SetUnactiveStar();
    [[nodiscard]] bool IsActive() const { return _active; }

private:
    void Show(const std::string& sprite, Engine::Color color);

    bool _active = false;
};

} // namespace UILogic
