/*
 * Fades the panel's image between clear and dark by changing its alpha, and destroys the panel
 * after a hide. Awake must have found the image on the same object before either fade starts.
 */
#include "game/UIManagement/UIWindows/Windows/Darken.h"

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/Tools/Extensions.h"

namespace UIManagement::UIWindows::Windows {

using Tools::ColorExtensions;

void Darken::Awake() {
    _image = GetComponent<Engine::Image>();
}

void Darken::AnimateShow(float duration) {
    // Reset to clear first, so the fade runs from alpha 0 to 0.8.
    _image->color = ColorExtensions::WithAlpha(_baseColor, 0.0F);
    FadeTo(_alpha, duration, false);
}

void Darken::AnimateHide(float duration) {
    FadeTo(0.0F, duration, true);
}

void Darken::FadeTo(float alpha, float duration, bool destroyAtEnd) {
    Engine::Image* image = &_image.Value();
    // Passing the image as the last argument ties the tween, and so the raw pointer in both
    // lambdas, to its lifetime.
    auto tween = Engine::Tweens::To([image] { return image->color; },
                                    [image](const Engine::Color& color) { image->color = color; },
                                    ColorExtensions::WithAlpha(_baseColor, alpha), duration, *image);
    tween.SetUpdate(Engine::TimeKind::Unscaled);
    if (destroyAtEnd) {
        // The tween dies with the image, so the panel is still there when it completes.
        tween.OnComplete([this] { Engine::Destroy(GetGameObject()); });
    }
}

} // namespace UIManagement::UIWindows::Windows
