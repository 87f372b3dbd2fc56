/*
 * Checks that an effect's template is asked of the asset store once however often the effect is
 * played, and that each playing leaves the world when its own duration is over. The factory under
 * test gets a wrapper that counts single loads and hands them to the real store, so real particle
 * systems appear in the world. The tests then step frames by hand and count the systems that are
 * left around the expected ends.
 */
#include "engine/render/ParticleSystem.h"
#include "game/AssetManagement/AssetProvider.h"
#include "game/Content/Effects/EffectTemplates.h"
#include "game/Services/ParticlesFactory.h"
#include "game/Services/ParticlesNames.h"
#include "tests/support/HeadlessApp.h"

#include <map>

namespace {

// The resource store's templates, counting how often each path is asked for.
class CountingAssets final : public AssetManagement::IAssets {
public:
    void Initialization() override {}
    [[nodiscard]] std::shared_ptr<const Engine::Template>
    LoadItemFromPath(std::string_view path) const override {
        // The method is const, hence the mutable map. A path that was never asked for reads as 0,
        // so an expected 1 also proves that the request was made.
        ++loads[std::string(path)];
        return _store.LoadItemFromPath(path);
    }
    [[nodiscard]] std::vector<std::shared_ptr<const Engine::Template>>
    LoadItemsFromPath(std::span<const std::string> paths) const override {
        return _store.LoadItemsFromPath(paths);
    }
    Engine::Ref<Engine::GameObject> Instantiate(std::string_view path,
                                                const Engine::Vector3& position) override {
        return _store.Instantiate(path, position);
    }
    Engine::Ref<Engine::GameObject> Instantiate(std::string_view path, const Engine::Vector3& position,
                                                const Engine::Quaternion& rotation) override {
        return _store.Instantiate(path, position, rotation);
    }

    mutable std::map<std::string, int> loads;

private:
    AssetManagement::AssetProvider _store;
};

class Particles : public TestSupport::HeadlessAppTest {
protected:
    Particles() { Content::RegisterEffectTemplates(app->GetResources()); }

    [[nodiscard]] std::size_t Effects() { return World().FindObjectsOfType<Engine::ParticleSystem>().size(); }

    // The factory is built from the address of this member, so it must stay declared first:
    // members are constructed in order and destroyed in reverse.
    CountingAssets assets;
    Services::ParticlesFactory factory{Services::ServicePtr<AssetManagement::IAssets>(&assets)};
};

TEST_F(Particles, EachEffectIsLoadedOnceAndEachPlayingRemovesItselfAfterItsOwnDuration) {
    using Services::ParticlesNames;
    factory.Instantiate(ParticlesNames::ProgressBarArrow, {0, 1, 0});
    // The arrow is the one particle system in the world here, so the search cannot return another.
    const float arrow = World().FindObjectOfType<Engine::ParticleSystem>()->Duration();
    Step(30);
    factory.Instantiate(ParticlesNames::CollectItems, {1, 1, 0});
    factory.Instantiate(ParticlesNames::CollectItems, {2, 1, 0});
    const float burst = World().FindObjectsOfType<Engine::ParticleSystem>().back()->Duration();
    EXPECT_EQ(assets.loads["VFX/PS-ColorExplosion"], 1);
    EXPECT_EQ(assets.loads["VFX/PS-Arrow"], 1);
    ASSERT_EQ(Effects(), 3U);
    EXPECT_GT(World().FindObjectsOfType<Engine::ParticleSystem>().front()->ParticleCount(), 0U)
        << "it bursts";

    // Frames of 1/60 s: the arrow goes at its duration after the start, the bursts at theirs after frame 30.
    const int arrowEnd = static_cast<int>(std::ceil(arrow * 60.0F)) + 1;
    const int burstEnd = 30 + static_cast<int>(std::ceil(burst * 60.0F)) + 1;
    ASSERT_LT(arrowEnd + 1, burstEnd);
    // For an arrow of 1 s, arrowEnd is 61. With 30 frames already run, 29 more lead to frame 59,
    // where all three effects live, and the next four to frame 63, where the arrow is gone. The
    // margin of two frames on either side absorbs rounding.
    Step(arrowEnd - 30 - 2);
    EXPECT_EQ(Effects(), 3U);
    Step(4);
    EXPECT_EQ(Effects(), 2U) << "the arrow has gone, the bursts stay";
    Step(burstEnd - arrowEnd);
    EXPECT_EQ(Effects(), 0U);
}

TEST_F(Particles, AMissingEffectFailsEveryTimeItIsPlayed) {
    EXPECT_THROW(factory.Instantiate("PS-Nothing", {}), std::runtime_error);
    EXPECT_THROW(factory.Instantiate("PS-Nothing", {}), std::runtime_error);
    EXPECT_EQ(assets.loads["VFX/PS-Nothing"], 1) << "the empty answer is kept";
    EXPECT_EQ(Effects(), 0U);
}

} // namespace
