#include "engine/core/World.h"
#include "engine/scene/Scenes.h"
#include "tests/support/HeadlessApp.h"

namespace {

using Engine::GameObject;
using Engine::Ref;

class Scenes : public TestSupport::HeadlessAppTest {
protected:
    Scenes() {
        app->GetScenes().Register("First", [] { GameObject::Create("first object"); });
        app->GetScenes().Register("Second", [] { GameObject::Create("second object"); });
        app->GetScenes().Load("First");
    }
};

TEST_F(Scenes, AHeldLoadWaitsAtNinetyPercentUntilActivationIsAllowed) {
    GameObject& kept = GameObject::Create("kept");
    Engine::DontDestroyOnLoad(kept);
    const Ref<GameObject> first(World().Find("first object"));
    const Ref<GameObject> keptRef(kept);

    auto operation = Engine::SceneManager::LoadSceneAsync("Second");
    operation->SetAllowSceneActivation(false);
    Step(5);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9F);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), "First");
    EXPECT_TRUE(first);

    operation->SetAllowSceneActivation(true);
    Step();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), "Second");
    EXPECT_FALSE(first) << "the old scene's objects go on activation";
    EXPECT_TRUE(keptRef) << "persistent objects survive";
    EXPECT_NE(World().Find("second object"), nullptr);
}

TEST_F(Scenes, AnAutomaticLoadCompletesOnTheNextFrameAndUnknownScenesAreRefused) {
    auto operation = Engine::SceneManager::LoadSceneAsync("Second");
    EXPECT_FALSE(operation->IsDone());
    Step();
    EXPECT_TRUE(operation->IsDone());

    EXPECT_EQ(Engine::SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains("Nowhere"));
}

} // namespace
