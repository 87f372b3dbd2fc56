#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace Engine {
class Image;
}

namespace Tools {

// A flip-book: shows the sprites on an image one after another, a whole cycle every `duration` seconds of
// game time, from the first again whenever it is enabled.
class UISpritesAnimation : public Engine::Component {
public:
    float duration = 1.0F;
    Engine::Image* image = nullptr;
    std::vector<std::string> sprites;

protected:
    void OnEnable() override;
    void Update() override;

private:
    int _index = 0;
    float _timer = 0.0F;
};

} // namespace Tools
