/*
 * Checks the game's button wrapper, the fade panel and two UI helpers on a headless UI with
 * injected taps. The button tests need a working audio service, because the wait before an action
 * is measured against the length of the click sound; the fixture registers one and lets it load
 * before any test runs. A tap then travels through the event system to the button, and the
 * listeners record what reached them and in which order. The later tests need no services and read
 * screen rectangles and sprite names directly.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/Services/AllServices.h"
#include "game/Services/AudioService/AudioService.h"
#include "game/Tools/Buttons/CustomButton.h"
#include "game/Tools/FadePanel.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <vector>

namespace {

using Tools::Buttons::CustomButton;

class Buttons : public TestSupport::UiTest {
protected:
    Buttons() {
        // The container is shared by the whole process, so it is emptied before the fixture
        // registers its own service and again in TearDown.
        Services::AllServices::Container().Clear();
        auto audio = std::make_unique<Services::AudioService::AudioService>();
        // The raw pointer is taken before ownership moves to the container. It stays valid until
        // TearDown clears the container.
        audioService = audio.get();
        Services::AllServices::Container().RegisterSingle<Services::AudioService::IAudioService>(
            std::move(audio));
        audioService->Initialization();
        Engine::GameObject::Create("EventSystem").AddComponent<Engine::EventSystem>();
        auto& canvas = MakeCanvas();
        auto& rect = MakeRect(canvas, "play");
        rect.SetSizeDelta({300, 150});
        Engine::GameObject& object = rect.GetGameObject();
        object.AddComponent<Engine::Image>();
        object.AddComponent<Engine::Button>();
        group = &object.AddComponent<Engine::CanvasGroup>();
        // Added last, when the image, the button and the canvas group are already on the object.
        button = &object.AddComponent<CustomButton>();
        Step(3); // the sound library loads
    }
    void TearDown() override {
        Services::AllServices::Container().Clear();
        UiTest::TearDown();
    }
    // A tap: down in one frame, up (the click) in the next.
    void Press() {
        platform->InjectTap({270, 480});
        Step(2);
    }
    Services::AudioService::AudioService* audioService = nullptr;
    Engine::CanvasGroup* group = nullptr;
    CustomButton* button = nullptr;
};

TEST_F(Buttons, WithAnInvokeDelayOfZeroTheClickIsHeardWholeBeforeTheAction) {
    int ran = 0;
    button->Init().Init().AddListener([&] { ++ran; }).SetInvokeDelay(0);
    const float click = audioService->GetAudioClipLenght(Services::AudioService::SoundName::ButtonClick);
    ASSERT_GT(click, 0.0F);
    Press();
    EXPECT_EQ(ran, 0);
    EXPECT_FLOAT_EQ(group->alpha, 0.5F);
    EXPECT_FALSE(group->blocksRaycasts) << "no second press while it waits";
    // The wait lasts as long as the sound. A click of 0.2 s would give 12 frames plus 2 spare,
    // after which the action has run and the group is opaque again.
    Step(static_cast<int>(click * 60.0F) + 2);
    EXPECT_EQ(ran, 1) << "Init twice listens once";
    EXPECT_FLOAT_EQ(group->alpha, 1.0F);
}

// Each number listener registers with its own value, 1 and then 2, yet both receive 2, the value
// given last. The plain listener was added last and is still called first.
TEST_F(Buttons, NumberListenersAllHearTheLastValueAfterThePlainOnes) {
    std::vector<std::string> heard;
    button->Init()
        .AddListenerWithCallback(
            1, [&](int v) { heard.push_back(std::string(1, 'a').append(std::to_string(v))); })
        .AddListenerWithCallback(
            2, [&](int v) { heard.push_back(std::string(1, 'b').append(std::to_string(v))); })
        .AddListener([&] { heard.emplace_back("plain"); });
    Press();
    EXPECT_EQ(heard, (std::vector<std::string>{"plain", "a2", "b2"}));
    button->RemoveListeners();
    Press();
    // The second press adds nothing, so RemoveListeners drops the number listeners as well as the
    // plain one.
    EXPECT_EQ(heard.size(), 3U);
}

TEST_F(Buttons, AFadePanelShowsInAFractionOfASecondEvenWhenTheGameIsPaused) {
    auto& panel = Engine::GameObject::Create("panel");
    auto& fadeGroup = panel.AddComponent<Engine::CanvasGroup>();
    fadeGroup.alpha = 0.0F;
    auto& fade = panel.AddComponent<Tools::FadePanel>();
    bool shown = false;
    // With the scale at zero, scaled time stands still. The fade can finish within ten frames, a
    // sixth of a second, only if it runs on unscaled time.
    Engine::Time::SetTimeScale(0.0F);
    fade.ShowPanel([&] { shown = true; });
    Step(10);
    EXPECT_FLOAT_EQ(fadeGroup.alpha, 1.0F);
    EXPECT_TRUE(shown);
    // The scale is static and would otherwise stay at zero for whatever runs next in this process.
    Engine::Time::SetTimeScale(1.0F);
}

} // namespace

#include "game/Tools/SceneObjectExtensions.h"
#include "game/Tools/UISpritesAnimation.h"

namespace {

class UiHelpers : public TestSupport::UiTest {};

TEST_F(UiHelpers, ScreenRectsCoverTheParentOrReachPastIt) {
    auto& canvas = MakeCanvas();
    auto& panel = MakeRect(canvas, "panel");
    panel.SetSizeDelta({400, 300});
    Engine::GameObject& darken = Engine::GameObject::Create("darken");
    darken.GetTransform().SetParent(&panel, false);
    const Engine::Rect parent = panel.ScreenRect();
    // The 400 by 300 panel covers 200 by 150 pixels. A margin of zero gives exactly that, and a
    // negative margin grows the rectangle: 100 pixels on each side make it 400 by 350.
    TestSupport::ExpectRectNear(Tools::SceneObjectExtensions::ToFullScreenRect(darken).ScreenRect(), parent);
    // -200 canvas units are -100 pixels on a half-size screen, on every side.
    TestSupport::ExpectRectNear(Tools::SceneObjectExtensions::SetScreenRect(darken, -200).ScreenRect(),
                                {parent.x - 100, parent.y - 100, parent.width + 200, parent.height + 200});
}

TEST_F(UiHelpers, AFlipBookShowsTheFirstSpriteTwiceAfterEnabling) {
    auto& object = Engine::GameObject::Create("coin");
    auto& image = object.AddComponent<Engine::Image>();
    auto& flip = object.AddComponent<Tools::UISpritesAnimation>();
    flip.image = &image;
    flip.duration = 0.5F; // 3 sprites: a step every 10 frames
    flip.sprites = {"a", "b", "c"};
    // The sprites were assigned after the component was added, so the object is switched off and
    // on to make the enabling happen with them in place.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(image.sprite, "a");
    std::vector<std::string> shown;
    for (int i = 0; i < 40; ++i) {
        Step();
        // Records changes only, so the first sprite, held for two steps, makes one entry. The
        // steps fall near frames 10 (a again), 20 (b), 30 (c) and 40 (a), which is why 40 frames
        // end just on the wrap.
        if (shown.empty() || shown.back() != image.sprite) {
            shown.push_back(image.sprite);
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "b", "c", "a"}));
}

} // namespace
