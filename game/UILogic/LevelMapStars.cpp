/*
 * Switches a star between its lit and empty looks through one shared Show. The flag is set even
 * where the object has no Image to draw on.
 */
#include "game/UILogic/LevelMapStars.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace UILogic {

void LevelMapStars::SetActiveStar() {
    _active = true;
    Show(activeStar, activeColor);
}

void LevelMapStars::SetUnactiveStar() {
    _active = false;
    Show(emptyStar, emptyColor);
}

void LevelMapStars::Show(const std::string& sprite, Engine::Color color) {
    if (auto* image = GetComponent<Engine::Image>()) {
        image->sprite = sprite;
        image->color = color;
    }
}

} // namespace UILogic
