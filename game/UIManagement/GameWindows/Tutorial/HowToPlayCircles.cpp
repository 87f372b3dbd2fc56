/*
 * Fades a dot from the colour it has now to the one for its new state; a dot without an image is
 * left alone.
 */
#include "game/UIManagement/GameWindows/Tutorial/HowToPlayCircles.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace UIManagement::GameWindows::Tutorial {

void HowToPlayCircles::SetActive(bool v) {
    Engine::Image* circle = image.Get();
    if (!circle) {
        return;
    }
    // Two fades would both write the colour, so the old one is stopped and the new one starts from
    // the shade reached so far.
    Engine::Tweens::Kill(*circle);
    Engine::Tweens::To([circle] { return circle->color; },
                       [circle](const Engine::Color& c) { circle->color = c; },
                       v ? ActiveColor : InactiveColor, _duration, *circle);
}

} // namespace UIManagement::GameWindows::Tutorial
