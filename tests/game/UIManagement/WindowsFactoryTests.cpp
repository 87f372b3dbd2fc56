/*
 * Checks how the windows factory loads its list of window templates and how the roots that windows
 * hang under are built. The fixture has created the UI root and the windows root and loaded the
 * list before a test body starts, so a test here repeats or replaces one of those steps and looks
 * at what changed. Results are read from the log, the scene's objects and the services.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/UIManagement/UIWindows/Factory/UIRootFactory.h"
#include "tests/game/UIManagement/WindowsFixture.h"

namespace TestWindows {
namespace {

using UIManagement::UIWindows::Factory::WindowsStaticData;
using UIManagement::UIWindows::Factory::WindowTemplate;

using Factory = WindowsTest;

// StartRun has initialised the factory already, so the call here is the second one and must not
// log another start. The loop compares whole log lines, and the single match it expects comes from
// the fixture's own call.
TEST_F(Factory, LoadsTheWindowListOnceHoweverOftenItIsInitialised) {
    factory->Initialization();
    Step(3);
    EXPECT_TRUE(factory->IsLoad());
    std::size_t starts = 0;
    for (const std::string& line : log.Texts()) {
        starts += line == "Start windows factory" ? 1 : 0;
    }
    EXPECT_EQ(starts, 1U);
    EXPECT_TRUE(log.Contains("Loaded windows factory"));
    EXPECT_TRUE(factory->HasTemplate("Tests.FadeWindow"));
    EXPECT_FALSE(factory->HasTemplate("Tests.UnlistedWindow"));
}

// Sets up its own run instead of calling StartRun, because the list with the duplicate has to be
// registered before the factory loads it. No scene or root is created, since no window gets
// opened.
TEST_F(Factory, TwoTemplatesOfOneClassKeepTheListFromLoading) {
    Services::AllServices::Container().Clear();
    game.reset();
    Restart();
    Engine::ResourceStore& resources = app->GetResources();
    resources.RegisterAsset<WindowsStaticData>(std::string(WindowsStaticData::ResourcePath), [&resources] {
        // Both entries share one FullName, and with it one template path, although their
        // animations differ. The class alone makes them duplicates.
        return std::make_shared<WindowsStaticData>(
            std::vector<WindowTemplate>{Register<FadeWindow>(resources, AnimationId::Fade),
                                        Register<FadeWindow>(resources, AnimationId::None)});
    });
    game = std::make_unique<Infrastructure::Game>(Tools::UpdateCaller::GetCoroutineRunner());
    factory = Registry().Single<IWindowsFactory>();
    factory->Initialization();
    Step(3);
    EXPECT_FALSE(factory->IsLoad());
    EXPECT_TRUE(log.Contains("Two window templates of the class Tests.FadeWindow"));
}

TEST_F(Factory, TheUIRootIsShownThroughTheMainCameraAndTakesTheScenesEventSystem) {
    const Engine::Ref<Engine::Canvas> canvas = uiRoot->UIRootCanvas();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->worldCamera, Engine::Camera::Main());
    EXPECT_FLOAT_EQ(canvas->planeDistance, 25.0F);
    EXPECT_EQ(canvas->renderMode, Engine::CanvasRenderMode::ScreenSpaceCamera);
    ASSERT_TRUE(uiRoot->EventSystem());
    EXPECT_EQ(uiRoot->EventSystem()->GetGameObject().Name(), "EventSystem")
        << "the scene had none: one is made";

    // A second root in the same scene takes the event system that is there.
    const Engine::Ref<Engine::EventSystem> first = uiRoot->EventSystem();
    uiRoot->CreateUIRoot();
    EXPECT_EQ(uiRoot->EventSystem(), first);
    EXPECT_EQ(World().FindObjectsOfType<Engine::EventSystem>().size(), 1U);
    locker->Lock();
    EXPECT_TRUE(locker->IsLocked());
    // Locked input shows as a disabled event system, so the locker must act on the one that the
    // second root took over.
    EXPECT_FALSE(first->Enabled());
    locker->Unlock();
    EXPECT_TRUE(first->Enabled());
}

TEST_F(Factory, TheWindowsRootStretchesOverTheUIRootAndTheDarkenReachesBeyond) {
    auto& root = dynamic_cast<Engine::RectTransform&>(WindowsRoot());
    EXPECT_EQ(root.GetGameObject().Name(), "WindowsFactory");
    const Engine::Rect uiRect = dynamic_cast<Engine::RectTransform&>(uiRoot->UIRoot().Value()).ScreenRect();
    const Engine::Rect rootRect = root.ScreenRect();
    EXPECT_NEAR(rootRect.width, uiRect.width, 1e-3F);
    EXPECT_NEAR(rootRect.height, uiRect.height, 1e-3F);
    EXPECT_NEAR(rootRect.x, uiRect.x, 1e-3F);

    windows->OpenInCurrentLayer<InstantWindow>();
    Darken& darken = *Darkens().front();
    auto& rect = dynamic_cast<Engine::RectTransform&>(darken.GetTransform());
    // With the anchors on the parent's corners, the offsets are distances from its edges: over a
    // parent 1000 units wide the darken is 1400 wide, 200 more on either side.
    EXPECT_EQ(rect.OffsetMin(), Engine::Vector2(-200.0F));
    EXPECT_EQ(rect.OffsetMax(), Engine::Vector2(200.0F));
    EXPECT_EQ(rect.AnchorMin(), Engine::Vector2(0.0F));
    EXPECT_EQ(rect.AnchorMax(), Engine::Vector2(1.0F));
}

TEST_F(Factory, ANewWindowsRootMakesTheServiceForgetTheOldWindows) {
    windows->OpenInCurrentLayer<InstantWindow>();
    ASSERT_TRUE(windows->TopmostWindow());
    factory->CreateWindowsRoot();
    EXPECT_FALSE(windows->TopmostWindow());
    EXPECT_TRUE(windows->CanOpen());
    windows->OpenInCurrentLayer<InstantWindow>();
    // The root made by the fixture still holds child 0, so the new one is child 1. WindowsRoot()
    // would give the old root here.
    EXPECT_EQ(&windows->TopmostWindow()->GetTransform().Parent()->GetGameObject(),
              &uiRoot->UIRoot()->GetChild(1).GetGameObject())
        << "new windows go to the new root";
}

} // namespace
} // namespace TestWindows
