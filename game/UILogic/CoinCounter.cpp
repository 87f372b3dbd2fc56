/*
 * Writes a coin count and animates the difference when it has grown. Show compares the new count
 * with the stored one before overwriting it, then hands the gain to Arrive. The first Show also
 * records the height from which the gain label later rises.
 */
#include "game/UILogic/CoinCounter.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace UILogic {

void CoinCounter::Show(int coins) {
    if (text) {
        text->text = std::to_string(coins);
    }
    // With 100 shown before, 130 arrives as +30, while 90 only rewrites the text.
    const bool arrived = _hasShown && coins > _coins;
    const int gained = coins - _coins;
    if (!_hasShown && gain) {
        // Where the gain rests between arrivals, as the screen placed it.
        _gainRestY = static_cast<Engine::RectTransform&>(gain->GetTransform()).AnchoredPosition().y;
        gain->GetGameObject().SetActive(false);
    }
    _hasShown = true;
    _coins = coins;
    if (arrived) {
        Arrive(gained);
    }
}

// A second arrival while the first still shows starts the animation again from rest, with the new amount.
void CoinCounter::Arrive(int gained) {
    if (coin) {
        // Passing true completes a running punch, so the next one starts from the coin's own scale
        // and not from a half-punched one.
        Engine::DOKill(*coin, true);
        Engine::DOPunchScale(*coin, Engine::Vector3{0.35F}, 0.45F, 6, 0.6F);
    }
    if (!gain) {
        return;
    }
    auto& rise = static_cast<Engine::RectTransform&>(gain->GetTransform());
    // The rise is registered on the rect and the fade on the label, so each needs its own kill; an
    // old fade left running would hide the new amount early.
    Engine::Tweens::Kill(rise);
    Engine::Tweens::Kill(*gain);
    gain->text = std::string("+").append(std::to_string(gained));
    Engine::Color color = gain->color;
    color.a = 1.0F;
    gain->color = color;
    const Engine::Vector2 rest{rise.AnchoredPosition().x, _gainRestY};
    rise.SetAnchoredPosition(rest);
    gain->GetGameObject().SetActive(true);

    Engine::Tweens::To([&rise] { return rise.AnchoredPosition(); },
                       [&rise](const Engine::Vector2& at) { rise.SetAnchoredPosition(at); },
                       rest + Engine::Vector2{0.0F, GainRise}, GainSeconds, rise)
        .SetEase(Engine::Ease::OutQuad);
    Engine::Text* label = gain.Get();
    Engine::Tweens::To([label] { return label->color.a; },
                       [label](const float& alpha) { label->color.a = alpha; }, 0.0F, GainSeconds, *label)
        .SetEase(Engine::Ease::InQuad)
        .OnComplete([label] { label->GetGameObject().SetActive(false); });
}

} // namespace UILogic
