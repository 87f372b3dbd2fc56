#pragma once

#include "engine/core/Component.h"

#include <string>

namespace UILogic {

// The face of a level button: the current level's look or the default one, shown on the image of its own
// object.
class ChangeLevelBg final : public Engine::Component {
public:
    std::string currentLevelSprite;
    std::string defaultSprite;

    void SetDefaultSprite() { Show(defaultSprite); }
    void SetCurrentLevelSprite() { Show(currentLevelSprite); }

private:
    void Show(const std::string& sprite);
};

} // namespace UILogic
