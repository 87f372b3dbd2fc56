#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderList.h"

#include <cstdint>
#include <vector>

namespace Engine {

// A burst of soft round particles flying out from the object in random directions, falling with gravity,
// fading and shrinking; every particle is gone when the main duration (scaled time) has passed.
// Particles move in world space: moving the object later does not drag the ones already out.
class ParticleSystem final : public Component {
public:
    using IndexedAs = ParticleSystem; // found by the render list through the world's index
    ParticleSystem();

    float duration = 1.0F;   // seconds of scaled time a burst lasts
    bool loop = false;       // burst again each time the duration has passed
    bool playOnAwake = true; // plays at the start of the object's first frame, once its pose is set
    int burstCount = 24;
    float startSpeedMin = 1.5F; // world units per second
    float startSpeedMax = 4.0F;
    float startSizeMin = 0.12F; // world units across
    float startSizeMax = 0.28F;
    float minLifetime = 0.6F;          // fraction of the duration the shortest-lived particle lasts
    Color startColor = Color::White(); // each particle takes a colour between these two
    Color startColorAlt = Color::White();
    float gravityModifier = 1.0F; // times the standard 9.81 units per second squared, downwards
    float emitRadius = 0.0F;      // particles start anywhere within this sphere around the object
    bool additive = false;        // glows: adds light rather than covering what is behind

    // Starts a burst now from where the object is (again, if it was playing).
    void Play();
    // No more bursts; the particles out fade as they would.
    void Stop();
    // Removes every particle now.
    void Clear();
    [[nodiscard]] bool IsPlaying() const { return _playing; }
    // Playing, or particles still out.
    [[nodiscard]] bool IsAlive() const { return _playing || !_particles.empty(); }
    [[nodiscard]] float Duration() const { return duration; }
    [[nodiscard]] std::size_t ParticleCount() const { return _particles.size(); }

    // The particles as they look now.
    void AppendDraws(std::vector<ParticleDraw>& out) const;

protected:
    void Start() override;
    void Update() override;

private:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age;
        float lifetime;
        float size;
        Color color;
    };

    void Emit();
    float NextUnit();

    std::vector<Particle> _particles;
    float _time = 0.0F;
    bool _playing = false;
    bool _played = false;
    // The effects' own random sequence: effects never shift the game's random numbers.
    std::uint64_t _random;
};

} // namespace Engine
