/*
 * Registers two particle effects as templates in the resource store. Each builder is handed an
 * effect's root object, adds a particle system to it and sets its numbers. The two looks differ in
 * count, speed, lifetime and colours, in the direction of gravity and in additive blending, and
 * the builders share no state.
 */
#include "game/Content/Effects/EffectTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/ResourceStore.h"
#include "game/Content/Look/LookPalette.h"
#include "game/Services/ParticlesFactory.h"
#include "game/Services/ParticlesNames.h"

#include <string>

namespace Content {

namespace {

using Services::ParticlesNames;

// Puts the particle factory's folder in front of the name. The view has to become a std::string
// before + can append it.
std::string PathOf(std::string_view name) {
    return std::string(Services::ParticlesFactory::AssetsPath) + "/" + std::string(name);
}

// Sized for the row of cells, which stands close to the camera: small pieces flying a short way.
void BuildColorExplosion(Engine::GameObject& root) {
    auto& particles = root.AddComponent<Engine::ParticleSystem>();
    particles.duration = 0.6F;
    particles.burstCount = 22;
    particles.startSpeedMin = 0.35F;
    particles.startSpeedMax = 1.1F;
    particles.startSizeMin = 0.03F;
    particles.startSizeMax = 0.075F;
    particles.minLifetime = 0.55F;
    particles.startColor = Look::LookPalette::Star;
    particles.startColorAlt = Look::LookPalette::Badge;
    // A quarter of normal gravity: the pieces spread first, then sink.
    particles.gravityModifier = 0.25F;
    particles.emitRadius = 0.05F;
}

// Sparks that glow and drift upwards, like the time bar filling.
void BuildArrow(Engine::GameObject& root) {
    auto& particles = root.AddComponent<Engine::ParticleSystem>();
    particles.duration = 0.8F;
    particles.burstCount = 16;
    particles.startSpeedMin = 0.2F;
    particles.startSpeedMax = 0.6F;
    particles.startSizeMin = 0.03F;
    particles.startSizeMax = 0.07F;
    particles.minLifetime = 0.6F;
    particles.startColor = Look::LookPalette::ProgressTop;
    particles.startColorAlt = Look::LookPalette::Gold;
    // The minus sign turns gravity upwards, so the sparks keep rising after the burst; a positive
    // value would pull them down.
    particles.gravityModifier = -0.15F;
    particles.emitRadius = 0.06F;
    particles.additive = true;
}

} // namespace

void RegisterEffectTemplates(Engine::ResourceStore& resources) {
    resources.RegisterTemplate(PathOf(ParticlesNames::CollectItems), BuildColorExplosion);
    resources.RegisterTemplate(PathOf(ParticlesNames::ProgressBarArrow), BuildArrow);
}

} // namespace Content
