#include "game/GameLogic/Hud/StarsProgressBar.h"

#include "engine/ui/Slider.h"
#include "game/GameLogic/Hud/Star.h"

namespace GameLogic {

namespace {

// A star hears only of a change of its own state, so it plays its animation and sound once per crossing.
void Show(const Engine::Ref<Star>& star, bool shown) {
    if (star && star->IsShown() != shown) {
        star->SetActive(shown);
    }
}

} // namespace

void StarsProgressBar::Start() {
    if (slider) {
        _valueChanged = slider->onValueChanged.Subscribe([this](float value) { OnValueChanged(value); });
    }
}

void StarsProgressBar::OnValueChanged(float value) {
    Show(star3, value >= ThreeStarValue);
    Show(star2, value >= TwoStarValue);
    Show(star1, value >= OneStarValue);
}

} // namespace GameLogic
