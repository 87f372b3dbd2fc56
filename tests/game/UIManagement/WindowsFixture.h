/*
 * Supplies window classes that log their lifecycle and a fixture that starts the real game
 * services around them. A window class carries a full name, from which its template path is built;
 * the templates go into the list asset that the windows factory loads. Opening and closing a
 * window then runs its hooks, which append lines to one shared journal that tests compare in
 * order. The fixture can also restart the application within a test, so that behaviour depending
 * on stored prefs can be checked across runs.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Application/Game.h"
#include "game/Content/Windows/UIManagementTemplates.h"
#include "game/Tools/UpdateCaller.h"
#include "game/UIManagement/TouchLocker/ITouchLocker.h"
#include "game/UIManagement/UIWindows/Factory/IUIRootFactory.h"
#include "game/UIManagement/UIWindows/Factory/IWindowsFactory.h"
#include "game/UIManagement/UIWindows/Factory/WindowsStaticData.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"
#include "game/UIManagement/UIWindows/Windows/Darken.h"
#include "game/UIManagement/UIWindows/Windows/PayloadWindow.h"
#include "game/UIManagement/UIWindows/Windows/Window.h"
#include "game/UIManagement/WaitingScreen/IWaitingScreenService.h"
#include "tests/game/support/GameTest.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Windows that write what happens to them into one journal, and a fixture with the game's real UI services
// on a scene with a camera, a UI root and a windows root.
namespace TestWindows {

using UIManagement::UIWindows::Animations::AnimationId;
using UIManagement::UIWindows::Windows::BaseWindow;
using UIManagement::UIWindows::Windows::Darken;

// A static inside an inline function is one object for the whole program, so windows and tests in
// different source files see the same list. It outlives a single test, which is why StartRun
// clears it.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Sits between a window base class and the test windows, so that windows with and without a
// payload share the same logging. The opening hooks are left out because their signatures differ
// between the two bases.
template <class Base>
class Journaled : public Base {
public:
    // Pure virtual, so each concrete window must name itself. The label is the first word of its
    // journal lines.
    [[nodiscard]] virtual std::string_view Label() const = 0;

protected:
    void OnConstruct() override { Write("constructed"); }
    void OnClosed() override { Write("closed"); }
    // Joins label and event with one space: a FadeWindow that closes adds "FadeWindow closed".
    // Tests compare these strings exactly.
    void Write(std::string_view what) const {
        Journal().push_back(std::string(Label()).append(" ").append(what));
    }
};

// Adds the opening hooks of windows that take no payload.
class JournaledWindow : public Journaled<UIManagement::UIWindows::Windows::Window> {
protected:
    void OnOpening() override { Write("opening"); }
    void OnOpened() override { Write("opened"); }
};

// The # operator turns the argument into a literal that joins the prefix, so FadeWindow gets the
// FullName "Tests.FadeWindow" and the label "FadeWindow". The closing semicolon is left to the
// place of use.
#define KORVANE_TEST_WINDOW(Name)                                                                            \
    class Name final : public JournaledWindow {                                                              \
    public:                                                                                                  \
        static constexpr std::string_view FullName = "Tests." #Name;                                         \
        [[nodiscard]] std::string_view Label() const override { return #Name; }                              \
    }

KORVANE_TEST_WINDOW(FadeAndScaleWindow);
KORVANE_TEST_WINDOW(FadeWindow);
KORVANE_TEST_WINDOW(FromLeftWindow);
KORVANE_TEST_WINDOW(FromTopWindow);
KORVANE_TEST_WINDOW(PunchWindow);
KORVANE_TEST_WINDOW(InstantWindow);
KORVANE_TEST_WINDOW(FixedWindow);
// Left out of RegisterWindows on purpose of the tests that ask for a class the factory has no
// template for.
KORVANE_TEST_WINDOW(UnlistedWindow);
#undef KORVANE_TEST_WINDOW

// A window whose opening fails, as a broken template's would.
class BrokenWindow final : public JournaledWindow {
public:
    static constexpr std::string_view FullName = "Tests.BrokenWindow";
    [[nodiscard]] std::string_view Label() const override { return "BrokenWindow"; }

protected:
    // Throws in place of writing "opening", so the failure comes after the window object has been
    // made and constructed.
    void OnOpening() override { throw std::runtime_error("a broken window"); }
};

// Derives from Journaled directly, because its opening hooks receive the payload. The payload ends
// up in the journal, as in "TextWindow opening 13", which shows that it reached the window.
class TextWindow final : public Journaled<UIManagement::UIWindows::Windows::PayloadWindow<std::string>> {
public:
    static constexpr std::string_view FullName = "Tests.TextWindow";
    [[nodiscard]] std::string_view Label() const override { return "TextWindow"; }

protected:
    void OnOpening(std::string payload) override { Write("opening " + payload); }
    void OnOpened(std::string payload) override { Write("opened " + payload); }
};

// A centred card of 600x800 canvas units with a close button in its upper right corner.
template <class W>
void BuildWindow(Engine::GameObject& root, AnimationId animation, bool closable) {
    // The root fills its parent, while the visible card is a child of fixed size. Screen positions
    // outside the card therefore do not hit the card's image.
    root.AddComponent<Engine::RectTransform>().Stretch();
    Engine::GameObject& card = Engine::GameObject::Create("Card");
    auto& cardRect = card.AddComponent<Engine::RectTransform>();
    cardRect.SetParent(&root.GetTransform(), false);
    cardRect.SetSizeDelta({600.0F, 800.0F});
    card.AddComponent<Engine::Image>();
    Engine::GameObject& close = Engine::GameObject::Create("Close");
    auto& closeRect = close.AddComponent<Engine::RectTransform>();
    closeRect.SetParent(&cardRect, false);
    // Both anchors sit on the card's upper right corner, so the anchored position below counts
    // from there: 60 units left and 60 down.
    closeRect.SetAnchorMin({1.0F, 1.0F});
    closeRect.SetAnchorMax({1.0F, 1.0F});
    closeRect.SetSizeDelta({100.0F, 100.0F});
    closeRect.SetAnchoredPosition({-60.0F, -60.0F});
    close.AddComponent<Engine::Image>();
    auto& button = close.AddComponent<Engine::Button>();
    // The window component comes last because SetUp takes the address of the button, which must
    // exist by then.
    root.AddComponent<W>().SetUp(animation, closable, &button);
}

// Registers a builder for the class and returns the list entry that refers to it. The path comes
// from FullName alone, for example "Tests/Tests.FadeWindow", so registering one class twice uses
// the same path twice.
template <class W>
UIManagement::UIWindows::Factory::WindowTemplate Register(Engine::ResourceStore& resources,
                                                          AnimationId animation, bool closable = true) {
    const std::string path = "Tests/" + std::string(W::FullName);
    // The builder captures by value, since it may run after this function has returned. The
    // registration has to precede the Load below, which looks the template up by the same path.
    resources.RegisterTemplate(
        path, [animation, closable](Engine::GameObject& root) { BuildWindow<W>(root, animation, closable); });
    return UIManagement::UIWindows::Factory::WindowTemplate::Of<W>(
        Engine::Resources::Load<Engine::Template>(path));
}

// Lists the journaled windows except UnlistedWindow. FixedWindow is the one entry that is not
// closable.
inline std::vector<UIManagement::UIWindows::Factory::WindowTemplate>
RegisterWindows(Engine::ResourceStore& resources) {
    return {
        Register<FadeAndScaleWindow>(resources, AnimationId::FadeAndScale),
        Register<FadeWindow>(resources, AnimationId::Fade),
        Register<FromLeftWindow>(resources, AnimationId::TranslateFromLeft),
        Register<FromTopWindow>(resources, AnimationId::TranslateFromTopToDown),
        Register<PunchWindow>(resources, AnimationId::FadeAndScaleWithPanch),
        Register<InstantWindow>(resources, AnimationId::None),
        Register<FixedWindow>(resources, AnimationId::FadeAndScale, false),
        Register<TextWindow>(resources, AnimationId::FadeAndScale),
        Register<BrokenWindow>(resources, AnimationId::FadeAndScale),
    };
}

// The game's six UI services (and the rest of its registry), with a scene whose UI root and windows root
// exist and whose window list holds the journaled windows.
class WindowsTest : public TestSupport::GameTest {
protected:
    using IWindowsService = UIManagement::UIWindows::IWindowsService;
    using IWindowsFactory = UIManagement::UIWindows::Factory::IWindowsFactory;
    using IUIRootFactory = UIManagement::UIWindows::Factory::IUIRootFactory;
    using ITouchLocker = UIManagement::TouchLocker::ITouchLocker;
    using IWaitingScreenService = UIManagement::WaitingScreen::IWaitingScreenService;

    // Starting in the constructor has everything ready before the test body. GoogleTest skips the
    // body if a fatal assertion fails during construction.
    WindowsTest() { StartRun(); }

    // Runs in reverse of the set-up: the registry lets go of its services, then the game goes, and
    // the base class finishes last.
    void TearDown() override {
        Services::AllServices::Container().Clear();
        game.reset();
        GameTest::TearDown();
    }

    // The same data folder, a new process: prefs stay, everything else starts again.
    void NextRun() {
        // The old game must be gone before the application restarts. After that the content is
        // registered again with the stores of the restarted application, and StartRun replaces the
        // service pointers, so anything a test fetched earlier belongs to the old run.
        Services::AllServices::Container().Clear();
        game.reset();
        Restart();
        Content::RegisterResources(app->GetResources());
        Content::RegisterScenes(app->GetScenes());
        StartRun();
    }

    // The order matters: resources and scene are registered first, then the scene is loaded, then
    // the game is created and its services are looked up. The UI root comes before the windows
    // root, which becomes its child.
    void StartRun() {
        Journal().clear();
        Engine::ResourceStore& resources = app->GetResources();
        Content::Windows::RegisterUIRoot(resources);
        Content::Windows::RegisterWaitingScreen(resources);
        // The window templates are registered while the list asset is being built, so their paths
        // are known from that moment on.
        resources.RegisterAsset<UIManagement::UIWindows::Factory::WindowsStaticData>(
            std::string(UIManagement::UIWindows::Factory::WindowsStaticData::ResourcePath), [&resources] {
                return std::make_shared<UIManagement::UIWindows::Factory::WindowsStaticData>(
                    RegisterWindows(resources));
            });
        app->GetScenes().Register("Windows", [] {
            Engine::GameObject& camera = Engine::GameObject::Create("Main Camera");
            camera.SetTag("MainCamera");
            camera.AddComponent<Engine::Camera>();
        });
        app->GetScenes().Load("Windows");
        game = std::make_unique<Infrastructure::Game>(Tools::UpdateCaller::GetCoroutineRunner());
        windows = Registry().Single<IWindowsService>();
        factory = Registry().Single<IWindowsFactory>();
        uiRoot = Registry().Single<IUIRootFactory>();
        locker = Registry().Single<ITouchLocker>();
        waitingScreen = Registry().Single<IWaitingScreenService>();
        uiRoot->CreateUIRoot();
        factory->CreateWindowsRoot();
        factory->Initialization();
        waitingScreen->Initialization();
        Step(2);
        // ASSERT leaves only this function. When NextRun calls it in the middle of a test, the
        // failure is recorded but the test body carries on.
        ASSERT_TRUE(factory->IsLoad());
    }

    // Steps until the window's opening or closing has ended (input free again), at most a few seconds.
    int StepUntilUnlocked(int limit = 300) {
        int frames = 0;
        // Returns the number of frames stepped, 0 if input was free already. At 60 frames a second
        // the default limit is 5 s; reaching it returns the limit with input still locked, so
        // tests check the count or the state afterwards.
        while (locker->IsLocked() && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }

    // Child 0 is the root made by StartRun. After another CreateWindowsRoot this still returns the
    // first one.
    [[nodiscard]] Engine::Transform& WindowsRoot() const { return uiRoot->UIRoot()->GetChild(0); }
    // The pointers do not keep the darkens alive, so fetch the list again after a step that may
    // destroy one.
    [[nodiscard]] std::vector<Darken*> Darkens() { return World().FindObjectsOfType<Darken>(); }
    [[nodiscard]] std::size_t LiveWindows() { return World().FindObjectsOfType<BaseWindow>().size(); }
    // Needs an Image on the same object as the darken. An alpha of 0 is invisible, and 0.8 is the
    // value the tests expect after the fade.
    [[nodiscard]] static float AlphaOf(const Darken& darken) {
        return darken.GetComponent<Engine::Image>()->color.a;
    }

    // Owns the running game. NextRun and TearDown reset it explicitly so that it ends before the
    // application does.
    std::unique_ptr<Infrastructure::Game> game;
    Services::ServicePtr<IWindowsService> windows;
    Services::ServicePtr<IWindowsFactory> factory;
    Services::ServicePtr<IUIRootFactory> uiRoot;
    Services::ServicePtr<ITouchLocker> locker;
    Services::ServicePtr<IWaitingScreenService> waitingScreen;
};

} // namespace TestWindows
