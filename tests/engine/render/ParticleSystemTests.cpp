/*
 * Steps a headless app frame by frame and checks particle effects by what they hand over for
 * drawing. Play sends out a burst, Step ages it on scaled time, and draws taken in between show
 * place, colour and size at that moment. The fixture fixes duration, burst count and speeds, so
 * the tests can reckon in whole frames and exact particle counts. The last test follows the
 * particles into the render list.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderList.h"
#include "tests/support/HeadlessApp.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Engine::GameObject;
using Engine::ParticleDraw;
using Engine::ParticleSystem;
using Engine::Vector3;

class Particles : public TestSupport::HeadlessAppTest {
protected:
    // The settings are made before any frame runs, which matters for playOnAwake, since the first
    // frame is what acts on it.
    ParticleSystem& Make(bool playOnAwake) {
        GameObject& object = GameObject::Create("effect");
        ParticleSystem& effect = object.AddComponent<ParticleSystem>();
        effect.playOnAwake = playOnAwake;
        effect.duration = 0.5F;
        effect.burstCount = 40;
        effect.startSpeedMin = 0.5F;
        effect.startSpeedMax = 1.0F;
        return effect;
    }

    static std::vector<ParticleDraw> Draws(const ParticleSystem& effect) {
        std::vector<ParticleDraw> draws;
        effect.AppendDraws(draws);
        return draws;
    }

    static float MeanHeight(const std::vector<ParticleDraw>& draws) {
        float sum = 0.0F;
        for (const ParticleDraw& d : draws) {
            sum += d.position.y;
        }
        return draws.empty() ? 0.0F : sum / static_cast<float>(draws.size());
    }

    // Has to change together with the duration set in Make.
    static constexpr int FramesOfDuration = 30; // 0.5 s at the headless 1/60 s
};

TEST_F(Particles, ABurstFliesOutFallsFadesAndShrinksAndIsGoneAfterTheDuration) {
    ParticleSystem& effect = Make(false);
    effect.GetTransform().SetPosition({1, 2, 3});
    effect.startColor = Engine::Color::FromHex(0xFF0000);
    effect.startColorAlt = Engine::Color::FromHex(0xFFFF00);
    EXPECT_FALSE(effect.IsAlive());

    effect.Play();
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_TRUE(effect.IsAlive());
    const std::vector<ParticleDraw> start = Draws(effect);
    ASSERT_EQ(start.size(), 40U);
    for (const ParticleDraw& d : start) {
        EXPECT_EQ(d.position, Vector3(1, 2, 3));
        EXPECT_FLOAT_EQ(d.color.r, 1.0F);
        // Red is full in both start colours and only green differs, from 0 to 1, so any mix of the
        // two passes.
        EXPECT_GE(d.color.g, 0.0F);
        EXPECT_LE(d.color.g, 1.0F);
        EXPECT_FLOAT_EQ(d.color.a, 1.0F);
        EXPECT_GE(d.size, effect.startSizeMin);
        EXPECT_LE(d.size, effect.startSizeMax);
    }

    Step(FramesOfDuration / 2);
    const std::vector<ParticleDraw> middle = Draws(effect);
    ASSERT_FALSE(middle.empty());
    EXPECT_LT(MeanHeight(middle), 2.0F) << "gravity pulls them down";
    for (std::size_t i = 0; i < middle.size(); ++i) {
        // At the lowest speed, 0.5, a particle would cover about 0.125 in this quarter second if
        // nothing else moved it, which leaves room for the pull of gravity.
        EXPECT_GT(glm::distance(middle[i].position, Vector3(1, 2, 3)), 0.05F) << "each flies off";
        EXPECT_LT(middle[i].color.a, 0.9F) << "fading";
        EXPECT_LT(middle[i].size, effect.startSizeMax) << "shrinking";
    }

    // Makes 31 frames in all: the one beyond the duration keeps rounding in the summed frame times
    // from leaving a particle alive.
    Step(FramesOfDuration / 2 + 1);
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_FALSE(effect.IsAlive());
    EXPECT_EQ(effect.ParticleCount(), 0U);
    EXPECT_FLOAT_EQ(effect.Duration(), 0.5F);
}

TEST_F(Particles, RunOnScaledTimeAndPlayOnceThePoseIsSetWhenAskedTo) {
    ParticleSystem& effect = Make(true);
    effect.GetTransform().SetPosition({0, 5, 0});
    EXPECT_FALSE(effect.IsAlive()) << "the first frame plays it";
    Step();
    ASSERT_TRUE(effect.IsAlive());
    EXPECT_NEAR(MeanHeight(Draws(effect)), 5.0F, 0.1F) << "from where the object was put";

    Engine::Time::SetTimeScale(0.0F);
    const std::vector<ParticleDraw> paused = Draws(effect);
    // Twice the duration, so any time leaking through the zero scale would have ended the effect.
    Step(2 * FramesOfDuration);
    EXPECT_TRUE(effect.IsAlive()) << "a paused game pauses its effects";
    EXPECT_EQ(Draws(effect)[0].position, paused[0].position);

    // The time scale is global, and the steps below need time to run again.
    Engine::Time::SetTimeScale(1.0F);
    Step(FramesOfDuration + 1);
    EXPECT_FALSE(effect.IsAlive());

    ParticleSystem& playedAtOnce = Make(true);
    playedAtOnce.Play();
    Step();
    // A second burst from playOnAwake would make it 80.
    EXPECT_EQ(playedAtOnce.ParticleCount(), 40U)
        << "played by hand before its first frame: one burst, not two";
}

TEST_F(Particles, ALoopingEffectBurstsEveryDurationUntilStopped) {
    ParticleSystem& effect = Make(false);
    effect.loop = true;
    effect.Play();
    // Three durations have passed, so a single burst would be long gone.
    Step(3 * FramesOfDuration + 1);
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_GT(effect.ParticleCount(), 0U);

    // Stop only ends new bursts, and the particles already out live on; Clear, below, removes them
    // at once.
    effect.Stop();
    EXPECT_TRUE(effect.IsAlive()) << "the particles out still fade";
    Step(FramesOfDuration + 1);
    EXPECT_FALSE(effect.IsAlive());

    effect.Play();
    effect.Clear();
    EXPECT_EQ(effect.ParticleCount(), 0U);
}

TEST_F(Particles, GoIntoTheRenderListOnlyWhileTheirObjectIsActive) {
    ParticleSystem& effect = Make(false);
    effect.additive = true;
    effect.Play();
    Engine::RenderList list;
    Engine::BuildRenderList(World(), 540, 960, list);
    ASSERT_EQ(list.particles.size(), 40U);
    EXPECT_EQ(list.particles[0].glow, 1.0F);
    effect.GetGameObject().SetActive(false);
    // Filling the same list again also shows that particles of the earlier build do not stay in
    // it.
    Engine::BuildRenderList(World(), 540, 960, list);
    EXPECT_TRUE(list.particles.empty());
}

} // namespace
