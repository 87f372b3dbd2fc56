/*
 * Checks that shop tabs work together with the switcher: pressing a tab's button reports the
 * panel's name, the switcher makes that panel current, and each panel shows or hides itself and
 * changes the look of its tab. The tests wire these parts by hand, with a callback that records
 * the name and passes it on.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Tools/SetCurrentObject/CurrentSetuper.h"
#include "game/Tools/SetCurrentObject/ShopPanel.h"
#include "tests/support/HeadlessApp.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Tools::SetCurrentObject::ShopPanel;

class ShopTabs : public TestSupport::HeadlessAppTest {
protected:
    ShopPanel& Tab(const std::string& name) {
        // The button and the label sit on objects of their own, so hiding the panel does not hide
        // the tab that brings it back.
        Engine::GameObject& tabButton = Engine::GameObject::Create(name + " tab");
        auto& panel = Engine::GameObject::Create(name).AddComponent<ShopPanel>();
        panel.name = name;
        panel.buttonImage = &tabButton.AddComponent<Engine::Image>();
        panel.button = &tabButton.AddComponent<Engine::Button>();
        panel.buttonText = &Engine::GameObject::Create(name + " label").AddComponent<Engine::Text>();
        // Three different channel values, so that a change to any of them, not just to the alpha,
        // would show.
        panel.buttonText->color = Engine::Color(0.2F, 0.4F, 0.6F, 1.0F);
        panel.active = "tab_on";
        panel.nonActive = "tab_off";
        return panel;
    }
};

TEST_F(ShopTabs, PressingATabShowsItsPanelAndReskinsTheOthers) {
    ShopPanel& coins = Tab("Coins");
    ShopPanel& boosters = Tab("Boosters");
    Tools::SetCurrentObject::CurrentSetuper<ShopPanel> switcher({&coins, &boosters}, "Coins");
    std::vector<std::string> pressed;
    for (ShopPanel* panel : {&coins, &boosters}) {
        // The callback holds references to locals of this test, which outlive the press below.
        panel->Construct([&](const std::string& name) {
            pressed.push_back(name);
            switcher.SetCurrent(name);
        });
    }
    EXPECT_TRUE(coins.GetGameObject().ActiveSelf());
    EXPECT_FALSE(boosters.GetGameObject().ActiveSelf());
    EXPECT_EQ(boosters.buttonImage->sprite, "tab_off");
    EXPECT_FLOAT_EQ(boosters.buttonText->color.a, 0.5F);

    // Raises the click event directly, so no pointer input or event system is needed.
    boosters.button->onClick.Raise();
    EXPECT_EQ(pressed, (std::vector<std::string>{"Boosters"}));
    EXPECT_EQ(switcher.Current(), &boosters);
    EXPECT_FALSE(coins.GetGameObject().ActiveSelf());
    EXPECT_EQ(coins.buttonImage->sprite, "tab_off");
    EXPECT_EQ(boosters.buttonImage->sprite, "tab_on");
    EXPECT_EQ(boosters.buttonText->color, Engine::Color(0.2F, 0.4F, 0.6F, 1.0F)) << "only the alpha changes";
    EXPECT_FLOAT_EQ(coins.buttonText->color.a, 0.5F);
}

} // namespace
