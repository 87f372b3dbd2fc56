/*
 * Steps an image through a list of sprites on a timer.
 */
#include "game/Tools/UISpritesAnimation.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace Tools {

void UISpritesAnimation::OnEnable() {
    _index = 0;
    _timer = 0.0F;
    if (image && !sprites.empty()) {
        image->sprite = sprites.front();
    }
}

void UISpritesAnimation::Update() {
    // An empty list must stop here, because the index below is taken modulo its size.
    if (!image || sprites.empty()) {
        return;
    }
    _timer += Engine::Time::DeltaTime();
    // Four sprites over a duration of 1 change every 0.25 s.
    if (_timer >= duration / static_cast<float>(sprites.size())) {
        _timer = 0.0F;
        image->sprite = sprites[static_cast<std::size_t>(_index)];
        _index = (_index + 1) % static_cast<int>(sprites.size());
    }
}

} // namespace Tools
