#include "engine/core/Time.h"
#include "tests/game/support/LevelTest.h"

#include <algorithm>

namespace {

class Item : public TestSupport::LevelTest {};

// Asked again while its push is pending, an item does not get a second one: it jumps as high as once.
TEST_F(Item, AShakeImpulseDoesNotStackOnAnItemWhosePushIsPending) {
    StartFirstLevel();
    Step(150); // the heap comes to rest
    // The topmost item, so that nothing lies on it.
    const auto& models = Items().AllModels();
    GameLogic::Model& item =
        **std::max_element(models.begin(), models.end(), [](const auto& a, const auto& b) {
            return a->GetTransform().Position().y < b->GetTransform().Position().y;
        });
    const float rest = item.GetTransform().Position().y;
    item.AddForce();
    EXPECT_TRUE(item.isCullDown);
    item.AddForce();
    item.AddForce();
    float highest = rest;
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        highest = std::max(highest, item.GetTransform().Position().y);
    }
    EXPECT_FALSE(item.isCullDown);
    // One push of 6 lifts a unit mass about 6^2 / (2 * 9.81) = 1.8; three would lift it nine times as high.
    EXPECT_GT(highest - rest, 0.8F);
    EXPECT_LT(highest - rest, 3.0F);
}

} // namespace
