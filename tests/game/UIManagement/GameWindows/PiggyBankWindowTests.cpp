/*
 * Checks the piggy bank from three sides: the service that holds the coins, the window that shows
 * and empties it, and the button on the level's HUD. The tests change the content through the
 * service and read the outcome from the views, which have to follow by themselves. After a payout
 * the text is right at once, while the fill bar and the animations need frames, so time is stepped
 * before those are read. A full bank holds 1500 coins.
 */
#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameLogic/Hud/Hud.h"
#include "game/Services/PiggyBank/IPiggyBankService.h"
#include "game/Tools/Buttons/CustomButton.h"
#include "game/UILogic/PiggyBank/PiggyBankButton.h"
#include "game/UIManagement/GameWindows/PiggyBankWindow.h"
#include "tests/game/UIManagement/GameWindows/LevelWindowsFixture.h"

namespace {

using Services::AudioService::SoundName;
using Services::DataManagementService::PropertyType;
using UIManagement::GameWindows::PiggyBankWindow;

class PiggyBank : public TestLevelWindows::LevelWindows {
protected:
    [[nodiscard]] static Services::PiggyBank::IPiggyBankService& Bank() {
        return *Registry().Single<Services::PiggyBank::IPiggyBankService>();
    }
    [[nodiscard]] static int Coins() { return Progress().GetPropertyCount(PropertyType::Coins); }
    PiggyBankWindow& Open() {
        Windows().OpenInCurrentLayer<PiggyBankWindow>();
        StepSeconds(1.2F);
        return dynamic_cast<PiggyBankWindow&>(Windows().TopmostWindow().Value());
    }
    [[nodiscard]] static bool CanOpen(const PiggyBankWindow& window) {
        return window.openButton->button->Interactable();
    }
};

TEST_F(PiggyBank, TheWindowFollowsTheContentAndItsOpenButtonWaitsForAFullBank) {
    PiggyBankWindow& window = Open();
    EXPECT_EQ(window.text->text, "0/1500") << "a fresh install";
    EXPECT_FLOAT_EQ(window.progressBar->fillAmount, 0.0F);
    EXPECT_FALSE(CanOpen(window));

    struct Change {
        int content;
        const char* text;
        bool full;
    };
    // Set while the window is open; the last triple goes past the capacity and changes nothing.
    const Change steps[] = {{750, "750/1500", false},
                            {1450, "1450/1500", false},
                            {-1, "1500/1500", true},
                            {-1, "1500/1500", true}};
    // A content of -1 stands for a call of IncreaseCoins in place of a set value: the first call
    // takes 1450 to the cap of 1500, the second must leave it there.
    for (const Change& step : steps) {
        SCOPED_TRACE(step.text);
        if (step.content >= 0) {
            Bank().SetBank(step.content);
        } else {
            Bank().IncreaseCoins();
        }
        StepSeconds(1.1F);
        EXPECT_EQ(window.text->text, step.text);
        EXPECT_EQ(CanOpen(window), step.full);
        // At 750 coins the bar must stand at 750 / 1500 = 0.5. It is read after the wait above,
        // when its movement has ended.
        EXPECT_FLOAT_EQ(window.progressBar->fillAmount, static_cast<float>(Bank().GetBank()) / 1500.0F);
    }
}

TEST_F(PiggyBank, OpeningAFullBankPaysItsCoinsOnceAndEmptiesIt) {
    Bank().SetBank(1500);
    PiggyBankWindow& window = Open();
    // Read after the opening and just before the tap, so the difference is the payout alone.
    const int coins = Coins();
    TapButton("openButton");
    EXPECT_EQ(Coins(), coins + 1500);
    EXPECT_EQ(Bank().GetBank(), 0);
    EXPECT_EQ(window.text->text, "0/1500");
    EXPECT_FALSE(CanOpen(window));
    EXPECT_EQ(Audio().Times(SoundName::PiggyBankOpen).size(), 1U);
    EXPECT_EQ(window.animator->CurrentState(), PiggyBankWindow::OpenedAnimation);

    TapButton("openButton");
    EXPECT_EQ(Coins(), coins + 1500) << "an empty bank pays nothing";
    StepSeconds(1.1F);
    EXPECT_FLOAT_EQ(window.progressBar->fillAmount, 0.0F);
}

TEST_F(PiggyBank, TheHudsPiggyShowsTheContentSwallowsACoinOnEachChangeAndOpensTheWindow) {
    auto* hud = Engine::FindObjectOfType<GameLogic::Hud>();
    ASSERT_NE(hud, nullptr);
    auto* piggy = dynamic_cast<UILogic::PiggyBankButton*>(hud->piggyBank.Get());
    ASSERT_NE(piggy, nullptr) << "the HUD carries the piggy bank's own button";
    EXPECT_EQ(piggy->GetGameObject().Name(), "piggyBank");
    EXPECT_EQ(piggy->buttonText->text, "0");

    Bank().SetBank(450);
    Step();
    EXPECT_EQ(piggy->buttonText->text, "450");
    EXPECT_EQ(piggy->animator->CurrentState(), UILogic::PiggyBankButton::CoinAnimation);
    // One frame was enough for the text and the start of the coin animation; within this second it
    // must give way to idling.
    StepSeconds(1.0F);
    EXPECT_EQ(piggy->animator->CurrentState(), UILogic::PiggyBankButton::IdleAnimation)
        << "back to idling once the coin is in";

    // Raises the click event directly, so this covers the handler and not a hit on the screen.
    piggy->button->onClick.Raise();
    StepSeconds(1.2F);
    EXPECT_EQ(TopmostWindowName(), "PiggyBankWindow");
}

// The HUD goes with its level while the piggy swallows a coin: its animation, its idle loop and its
// subscription end with it, and the bank changes on without it.
TEST_F(PiggyBank, ThePiggyGoesSafelyWhileItSwallowsACoin) {
    auto* piggy =
        dynamic_cast<UILogic::PiggyBankButton*>(Engine::FindObjectOfType<GameLogic::Hud>()->piggyBank.Get());
    ASSERT_NE(piggy, nullptr);
    Bank().SetBank(50);
    // Five frames after the change the coin is still going in, so the destruction falls in the
    // middle of the animation.
    Step(5);
    World().Destroy(piggy->GetGameObject());
    Step();
    Bank().SetBank(100);
    // Six seconds of frames give a leftover loop or callback time to reach for the destroyed
    // piggy.
    StepSeconds(6.0F);
    EXPECT_EQ(Bank().GetBank(), 100);
}

} // namespace
