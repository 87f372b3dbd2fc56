/*
 * Puts the given sprite on its own object's Image; without an Image nothing changes.
 */
#include "game/UILogic/ChangeLevelBg.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace UILogic {

void ChangeLevelBg::Show(const std::string& sprite) {
    if (auto* image = GetComponent<Engine::Image>()) {
        image->sprite = sprite;
    }
}

} // namespace UILogic
