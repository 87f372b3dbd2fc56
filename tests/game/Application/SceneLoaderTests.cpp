/*
 * Checks when the scene loader activates a scene and runs its callback, by stepping frames between
 * two empty scenes.
 */
#include "game/Application/SceneLoader.h"
#include "game/Tools/UpdateCaller.h"
#include "tests/game/support/GameTest.h"

namespace {

class Loader : public TestSupport::GameTest {
protected:
    // Both scenes build nothing, and Plain is made active so that loading it again and leaving it
    // can both be tried.
    Loader() {
        app->GetScenes().Register("Plain", [] {});
        app->GetScenes().Register("Other", [] {});
        app->GetScenes().Load("Plain");
    }
    Infrastructure::SceneLoader loader{Tools::UpdateCaller::GetCoroutineRunner(), Registry()};
};

TEST_F(Loader, LoadingTheActiveSceneOnlyCallsBackAfterOneFrame) {
    int loaded = 0;
    loader.Load("Plain", [&] { ++loaded; });
    EXPECT_EQ(loaded, 0);
    Step();
    EXPECT_EQ(loaded, 1);
    EXPECT_FALSE(loader.IsLoadPending());
    EXPECT_FALSE(log.Contains("HERE start LoadSceneAsync"));
    EXPECT_FALSE(log.Contains("HERE start InstantiateUI")) << "no new UI root for a scene that stays";
}

TEST_F(Loader, AHeldLoadActivatesAndCallsBackOnlyOncePermitted) {
    int loaded = 0;
    // The false holds back the activation until SetAllowSceneActivation is called.
    loader.Load(
        "Other", [&] { ++loaded; }, false);
    // Far more frames than an ordinary load needs here, so the scene is held by the missing
    // permission and not by time.
    Step(10);
    EXPECT_EQ(ActiveScene(), "Plain");
    EXPECT_EQ(loaded, 0);
    EXPECT_TRUE(loader.IsLoadPending());

    loader.SetAllowSceneActivation();
    Step(2);
    EXPECT_EQ(ActiveScene(), "Other");
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(log.Contains("HERE start InstantiateUI")) << "the callback runs before the UI roots are made";
}

TEST_F(Loader, ALoadRequestedWhileAnotherIsPendingIsDropped) {
    int first = 0;
    int second = 0;
    loader.Load("Other", [&] { ++first; });
    // No frame has passed, so the first load is still pending; the second is dropped with its
    // callback, not queued.
    loader.Load("Plain", [&] { ++second; });
    Step(5);
    EXPECT_EQ(ActiveScene(), "Other");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

} // namespace
