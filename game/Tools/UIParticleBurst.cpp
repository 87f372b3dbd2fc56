/*
 * Creates UI images as particles and moves them by hand. Burst builds the objects and appends a
 * record of each to _particles. Update moves the records, then drops the expired ones with their
 * objects, and starts a repeat burst last, so new pieces first move on the next frame. The random
 * draws share the state in _random, which OnEnable reseeds, so the same seed gives the same
 * sequence after each enabling.
 */
#include "game/Tools/UIParticleBurst.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tools {

void UIParticleBurst::OnEnable() {
    // The shifts and XORs in NextUnit turn 0 into 0 for ever, so a zero seed is replaced by 1.
    _random = seed == 0 ? 1U : seed;
    _running = 0.0F;
    _sinceBurst = 0.0F;
    Burst();
}

// A small generator of its own: the effects never shift the game's random numbers.
float UIParticleBurst::NextUnit() {
    _random ^= _random << 13U;
    _random ^= _random >> 17U;
    _random ^= _random << 5U;
    // The remainder is at most 99999, so the result runs from 0 to 0.99999 and does not reach 1.
    return static_cast<float>(_random % 100000U) / 100000.0F;
}

void UIParticleBurst::Burst() {
    auto* own = Engine::RectTransform::Of(GetTransform());
    if (!own) {
        return;
    }
    // Raised before it picks the colour, and not reset on enabling: with three colours the first
    // burst takes colors[1], the third colors[0].
    ++_bursts;
    const Engine::Rect area = own->GetRect();
    const Engine::Vector2 origin{
        area.x + area.width * (originMin.x + (originMax.x - originMin.x) * NextUnit()),
        area.y + area.height * (originMin.y + (originMax.y - originMin.y) * NextUnit())};
    const Engine::Color burstColor =
        colors.empty() ? Engine::Color::White() : colors[_bursts % colors.size()];
    for (int i = 0; i < burstCount; ++i) {
        Engine::GameObject& object = Engine::GameObject::Create("Particle");
        auto& rect = object.AddComponent<Engine::RectTransform>();
        rect.SetParent(own, false);
        rect.SetAnchorMin({0.5F, 0.5F});
        rect.SetAnchorMax({0.5F, 0.5F});
        rect.SetAnchoredPosition(origin);
        const float size = sizeMin + (sizeMax - sizeMin) * NextUnit();
        rect.SetSizeDelta({size, size});
        auto& image = object.AddComponent<Engine::Image>();
        image.sprite = sprite;
        image.preserveAspect = true;
        image.raycastTarget = false;
        // Without a sprite, a radius of half the size rounds the square into a dot.
        image.cornerRadius = sprite.empty() ? size * 0.5F : 0.0F;
        // Half the pieces take the burst's colour, the others any colour of the set: each burst has a hue.
        const Engine::Color color =
            NextUnit() < 0.5F || colors.empty()
                ? burstColor
                : colors[static_cast<std::size_t>(NextUnit() * static_cast<float>(colors.size())) %
                         colors.size()];
        image.color = color;
        const float angle = 2.0F * std::numbers::pi_v<float> * NextUnit();
        const float speed = speedMin + (speedMax - speedMin) * NextUnit();
        // The velocity is the random angle times the speed; the spin lies between -360 and 360
        // degrees per second.
        _particles.push_back({rect,
                              image,
                              {std::cos(angle) * speed, std::sin(angle) * speed},
                              (NextUnit() - 0.5F) * 720.0F,
                              0.0F,
                              color});
    }
}

void UIParticleBurst::Update() {
    const float dt = Engine::Time::UnscaledDeltaTime();
    for (Particle& particle : _particles) {
        Move(particle, dt);
    }
    // A record goes when its age reaches the lifetime or when its object has already been
    // destroyed elsewhere; only in the first case is there still an object to destroy.
    std::erase_if(_particles, [this](const Particle& particle) {
        if (particle.age < lifetime && particle.rect) {
            return false;
        }
        if (particle.rect) {
            Engine::Destroy(particle.rect->GetGameObject());
        }
        return true;
    });
    _running += dt;
    _sinceBurst += dt;
    // With an interval of 0.5 and a run time of 1.2, bursts repeat at about 0.5 and 1.0 seconds,
    // after the one made on enabling.
    if (repeatInterval > 0.0F && _running < runTime && _sinceBurst >= repeatInterval) {
        _sinceBurst = 0.0F;
        Burst();
    }
}

// The drag factor 1 - 1.6 * dt is held at 0, so a frame longer than 0.625 s stops a piece instead
// of throwing it backwards.
void UIParticleBurst::Move(Particle& particle, float dt) const {
    if (!particle.rect) {
        return;
    }
    particle.age += dt;
    particle.velocity.y -= gravity * dt;
    // Air slows the pieces, so a burst opens wide and then drifts down.
    particle.velocity *= std::max(0.0F, 1.0F - 1.6F * dt);
    Engine::RectTransform& rect = particle.rect.Value();
    rect.SetAnchoredPosition(rect.AnchoredPosition() + particle.velocity * dt);
    rect.SetLocalEulerAngles({0.0F, 0.0F, rect.LocalEulerAngles().z + particle.spin * dt});
    // Falls from 1 to 0 over the lifetime, which takes the scale from 1 down to 0.4.
    const float left = std::clamp(1.0F - particle.age / lifetime, 0.0F, 1.0F);
    rect.SetLocalScale(Engine::Vector3(0.4F + 0.6F * left));
    if (particle.image) {
        Engine::Color faded = particle.color;
        // Alpha stays full until left drops below 0.4: with a lifetime of 1.1 the fade begins at
        // 0.66 s.
        faded.a *= std::min(1.0F, left * 2.5F);
        particle.image->color = faded;
    }
}

void UIParticleBurst::OnDestroy() {
    _particles.clear();
}

} // namespace Tools
