#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Image;
}

namespace UIManagement::UIWindows::Windows {

// The screen-darkening panel behind one layer of windows; it also keeps the layers below from being pressed.
// Made at run time, never from a template, so the defaults are the colours in use. Its fades run on real
// time, so they also play while the game is paused.
class Darken : public Engine::Component {
public:
    // From clear to the dark colour over duration seconds.
    void AnimateShow(float duration);
    // To clear over duration seconds; then the panel destroys itself.
    void AnimateHide(float duration);

protected:
    void Awake() override;

private:
    void FadeTo(float alpha, float duration, bool destroyAtEnd);

    Engine::Color _baseColor = Engine::Color::Black();
    float _alpha = 0.8F;
    Engine::Ref<Engine::Image> _image;
};

} // namespace UIManagement::UIWindows::Windows
