#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Image;
class RectTransform;
} // namespace Engine

namespace Tools {

// Particles drawn with the UI, where a window covers the 3D scene and its particles: bursts of small sprites
// that fly out from a point of the object's rect, fall, spin, shrink and fade. It bursts when enabled and,
// with a repeat interval, again at another random point until the run time is over. Runs on real time, so it
// plays while the game is paused.
class UIParticleBurst final : public Engine::Component {
public:
    std::string sprite; // empty: round dots
    std::vector<Engine::Color> colors{Engine::Color::White()};
    int burstCount = 24;
    float speedMin = 300.0F; // canvas units per second
    float speedMax = 700.0F;
    float sizeMin = 18.0F;
    float sizeMax = 36.0F;
    float lifetime = 1.1F;
    float gravity = 900.0F;      // canvas units per second squared, downwards
    float repeatInterval = 0.0F; // 0: one burst
    float runTime = 0.0F;        // how long bursts repeat
    // Where bursts start, as fractions of the rect (a burst's point is random between the two corners).
    Engine::Vector2 originMin{0.5F, 0.5F};
    Engine::Vector2 originMax{0.5F, 0.5F};
    std::uint32_t seed = 1;

    // Starts a burst now.
    void Burst();
    [[nodiscard]] std::size_t ParticleCount() const { return _particles.size(); }
    [[nodiscard]] int BurstsMade() const { return _bursts; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Particle {
        Engine::Ref<Engine::RectTransform> rect;
        Engine::Ref<Engine::Image> image;
        Engine::Vector2 velocity;
        float spin;
        float age;
        Engine::Color color;
    };

    float NextUnit();
    void Move(Particle& particle, float dt) const;

    std::vector<Particle> _particles;
    float _running = 0.0F;
    float _sinceBurst = 0.0F;
    int _bursts = 0;
    std::uint32_t _random = 1;
};

} // namespace Tools
