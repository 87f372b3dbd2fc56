/*
 * Drives scene changes through whole frames of a headless app and checks when the old scene's
 * objects go and the new scene's arrive. Scenes are registered as functions that create one named
 * object, so a scene shows itself in World().Find and in the active scene's name. A Ref turns
 * false once its object is destroyed, which lets a test watch objects across the frames that Step
 * runs.
 */
#include "engine/core/World.h"
#include "engine/scene/Scenes.h"
#include "tests/support/HeadlessApp.h"

#include <functional>
#include <utility>
#include <vector>

namespace {

using Engine::GameObject;
using Engine::Ref;

class Scenes : public TestSupport::HeadlessAppTest {
protected:
    Scenes() {
        app->GetScenes().Register("First", [] { GameObject::Create("first object"); });
        app->GetScenes().Register("Second", [] { GameObject::Create("second object"); });
        // No frame is running here, and the first test looks up the scene's object without a Step,
        // so this load has to take effect at once.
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
    // An automatic load is done after a single Step, so after five frames only the withheld
    // activation can be keeping this one at 0.9.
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

// Counts its updates; the one chosen asks for a scene change from its Update, as a "restart" button does.
class SceneChanger : public Engine::Component {
public:
    explicit SceneChanger(int* updates) : _updates(updates) {}

    std::function<void()> request;

protected:
    void Update() override {
        ++*_updates;
        if (request) {
            // The request is emptied before it is called, so it runs once even when Update comes
            // round again.
            std::exchange(request, nullptr)();
        }
    }

private:
    int* _updates;
};

TEST_F(Scenes, AChangeRequestedDuringAFramePhaseTakesEffectAtTheEndOfTheFrame) {
    struct Case {
        const char* name;
        std::function<void(Engine::World&)> request;
        const char* activeAfter; // null: no scene is active
    };
    const std::vector<Case> cases = {
        {"load", [](Engine::World&) { Engine::Scenes::Current().Load("Second"); }, "Second"},
        {"unload", [](Engine::World& world) { world.UnloadScene(world.ActiveScene()); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from First, whatever the one before left active; with no active scene
        // GameObject::Create would throw.
        app->GetScenes().Load("First");
        int updates = 0;
        std::vector<Ref<SceneChanger>> changers;
        for (int i = 0; i < 20; ++i) {
            changers.emplace_back(GameObject::Create("changer").AddComponent<SceneChanger>(&updates));
        }
        Step();
        changers[3]->request = [this, &c] { c.request(World()); };
        Step();
        // 20 changers times 2 frames. The request comes in the second frame, so destroying the
        // scene on the spot would cost the objects still waiting their update and leave the count
        // below 40.
        EXPECT_EQ(updates, 40) << "every object of the old scene had its update in the frame of the request";
        for (const Ref<SceneChanger>& changer : changers) {
            EXPECT_FALSE(changer) << "gone once the frame has ended";
        }
        if (c.activeAfter) {
            EXPECT_EQ(Engine::SceneManager::GetActiveScene().Name(), c.activeAfter);
        } else {
            EXPECT_THROW((void)World().ActiveScene(), Engine::NullReferenceError)
                << "a clear error, not a null reference";
            EXPECT_THROW(GameObject::Create("nowhere"), Engine::NullReferenceError);
        }
        EXPECT_EQ(log.CountOf(Engine::LogType::Exception), 0U);
    }
}

} // namespace
