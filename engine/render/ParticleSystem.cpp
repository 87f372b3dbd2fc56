/*
 * Simulates bursts of particles on the CPU and hands them over as draw data. Play and each loop
 * turn in Update call Emit, which fills _particles with randomised entries; Update then ages,
 * moves and removes them, and AppendDraws derives size and alpha from age without changing
 * anything. Emission and ageing are separate, so particles already out live on after _playing
 * turns false.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

constexpr float StandardGravity = 9.81F;
constexpr int MaxBurst = 10000;

// The counter is shared by every system, so a system's seed depends on how many were constructed
// before it.
std::uint64_t NextSeed() {
    // A fixed sequence of seeds: the same run shows the same effects (screenshots, headless runs).
    static std::uint64_t counter = 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = (counter += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    // The low bit is forced on because a xorshift state of zero would stay zero forever.
    return (z ^ (z >> 31)) | 1ULL;
}

Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace

ParticleSystem::ParticleSystem() : _random(NextSeed()) {}

void ParticleSystem::Play() {
    _played = true;
    _time = 0.0F;
    _playing = true;
    Emit();
}

void ParticleSystem::Stop() {
    _playing = false;
}

// Leaves _playing and _time alone, so a looping system still bursts again at its next turn.
void ParticleSystem::Clear() {
    _particles.clear();
}

void ParticleSystem::Start() {
    // Game code that played it already (right after making it) must not get a second burst.
    if (playOnAwake && !_played) {
        Play();
    }
}

void ParticleSystem::Update() {
    const float dt = Time::DeltaTime();
    if (_playing) {
        _time += dt;
        if (_time >= duration) {
            if (loop && duration > 0.0F) {
                // Keeps the overshoot so the rhythm does not drift. A long frame still gives one
                // burst: at duration 1, a time of 2.3 becomes 0.3.
                _time = std::fmod(_time, duration);
                Emit();
            } else {
                _playing = false;
            }
        }
    }
    const Vector3 gravity(0.0F, -StandardGravity * gravityModifier, 0.0F);
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::Emit() {
    const Vector3 origin = GetTransform().Position();
    const int count = std::clamp(burstCount, 0, MaxBurst);
    const float life = std::max(duration, 0.0F);
    _particles.reserve(_particles.size() + static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // A direction uniform over the sphere: uniform height, uniform angle around.
        const float z = NextUnit() * 2.0F - 1.0F;
        const float angle = NextUnit() * 2.0F * std::numbers::pi_v<float>;
        const float ring = std::sqrt(std::max(0.0F, 1.0F - z * z));
        const Vector3 direction(ring * std::cos(angle), ring * std::sin(angle), z);
        const float speed = startSpeedMin + (startSpeedMax - startSpeedMin) * NextUnit();
        // Volume grows with the cube of the radius, so the cube root spreads starts evenly instead
        // of crowding the centre.
        const float offset = emitRadius * std::cbrt(NextUnit());
        Particle p{};
        p.position = origin + direction * offset;
        p.velocity = direction * speed;
        p.age = 0.0F;
        // With duration 1 and minLifetime 0.6, lifetimes fall between 0.6 and 1.
        p.lifetime = life * (minLifetime + (1.0F - minLifetime) * NextUnit());
        p.size = startSizeMin + (startSizeMax - startSizeMin) * NextUnit();
        p.color = Lerp(startColor, startColorAlt, NextUnit());
        // AppendDraws divides by lifetime, so zero must never get in.
        if (p.lifetime > 0.0F) {
            _particles.push_back(p);
        }
    }
}

float ParticleSystem::NextUnit() {
    // xorshift64*: fast, and good enough for sparks.
    _random ^= _random >> 12;
    _random ^= _random << 25;
    _random ^= _random >> 27;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>((_random * 0x2545F4914F6CDD1DULL) >> 40) / static_cast<float>(1 << 24);
}

void ParticleSystem::AppendDraws(std::vector<ParticleDraw>& out) const {
    for (const Particle& p : _particles) {
        const float t = std::clamp(p.age / p.lifetime, 0.0F, 1.0F);
        // Halfway through life, alpha is down to a quarter and size to 0.6.
        const float fade = (1.0F - t) * (1.0F - t);
        ParticleDraw draw;
        draw.position = p.position;
        draw.size = p.size * (1.0F - 0.8F * t);
        draw.color = {p.color.r, p.color.g, p.color.b, p.color.a * fade};
        draw.glow = additive ? 1.0F : 0.0F;
        out.push_back(draw);
    }
}

} // namespace Engine
