/*
 * Gives a star its lit or unlit look, scales it to full size and remembers which look was chosen.
 * That flag gates the later flight: a star last shown unlit, or not shown yet, does not fly. The
 * flight moves and shrinks a separate object at the same time.
 */
#include "game/UILogic/StarAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"

namespace UILogic {

void StarAnimation::ShowActiveStar() {
    Show(true);
}

void StarAnimation::ShowUnactiveStar() {
    Show(false);
}

void StarAnimation::Show(bool active) {
    isActive = active;
    Engine::Image& image = _starImage.Value();
    image.sprite = active ? _activeSprite : _unactiveSprite;
    image.color = active ? activeColor : unactiveColor;
    // The tween starts from the image's present scale, so a pop is seen only when that is not
    // already 1.
    Engine::DOScale(image.GetTransform(), Engine::Vector3(1.0F), PopDuration)
        .SetEase(Engine::Ease::OutBack)
        .SetUpdate(Engine::TimeKind::Unscaled);
}

void StarAnimation::FlyToProgressBar(std::function<void()> callback) {
    // An unlit star returns without running callback, so a caller must not wait on it.
    if (!isActive) {
        return;
    }
    Engine::GameObject& star = starGO.Value();
    star.SetActive(true);
    Engine::Transform& transform = star.GetTransform();
    Engine::DOMove(transform, moveTo.Value().Position(), FlyDuration)
        .SetEase(Engine::Ease::InBack)
        .OnComplete([callback = std::move(callback)] {
            if (callback) {
                callback();
            }
        });
    // The star vanishes into the bar once it has shrunk onto it.
    Engine::DOScale(transform, Engine::Vector3(FlyEndScale), FlyDuration)
        .SetEase(Engine::Ease::OutBounce)
        .OnComplete([&transform] { transform.SetLocalScale(Engine::Vector3(0.0F)); });
}

} // namespace UILogic
