#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace UILogic {

// The coin counter of a screen: the player's coins as a plain number, shown at once when they change. When
// coins arrive, the coin jumps and the amount gained rises from the counter and fades, so that a reward paid
// in a window is seen to land.
class CoinCounter : public Engine::Component {
public:
    // How long the gained amount takes to rise and fade.
    static constexpr float GainSeconds = 0.9F;
    // How far it rises, in canvas units.
    static constexpr float GainRise = 60.0F;

    Engine::Ref<Engine::Text> text;
    // Jumps when coins arrive.
    Engine::Ref<Engine::RectTransform> coin;
    // "+N" while coins arrive; hidden otherwise (from the first count on).
    Engine::Ref<Engine::Text> gain;

    // Writes the count; a count above the one shown before is an arrival. The first count only sets the text.
    void Show(int coins);

    [[nodiscard]] int Shown() const { return _coins; }

private:
    void Arrive(int gained);

    bool _hasShown = false;
    int _coins = 0;
    float _gainRestY = 0.0F;
};

} // namespace UILogic
