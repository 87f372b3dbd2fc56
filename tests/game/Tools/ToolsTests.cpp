/*
 * Checks two helpers with a life of their own in the world: the carrier that calls registered
 * functions each frame, and a singleton component created on first use. Both are followed past
 * their end, by a restart of the app or by destroying the object, to show what remains afterwards.
 */
#include "game/Tools/SceneSingleton.h"
#include "game/Tools/UpdateCaller.h"
#include "tests/support/HeadlessApp.h"

#include <functional>
#include <gmock/gmock.h>
#include <memory>
#include <vector>

namespace {

using testing::ElementsAre;

// The fixture hides the namespace of the same name, so the helpers must be written with a leading
// "::" below.
class Tools : public TestSupport::HeadlessAppTest {};

TEST_F(Tools, UpdateCallbacksShareOneCarrierAndRunInOrderEveryFrame) {
    std::vector<char> calls;
    // Functions cannot be compared with each other, so the shared pointer serves as the callback's
    // identity, and the same one is passed again to remove it.
    auto a = std::make_shared<const std::function<void()>>([&] { calls.push_back('a'); });
    auto b = std::make_shared<const std::function<void()>>([&] { calls.push_back('b'); });
    ::Tools::UpdateCaller::AddUpdateCallback(a);
    ::Tools::UpdateCaller::AddUpdateCallback(b);
    ::Tools::UpdateCaller::AddUpdateCallback(a);
    EXPECT_EQ(World().FindObjectsOfType<::Tools::UpdateCaller>().size(), 1U);
    EXPECT_NE(World().Find("[Update Caller]"), nullptr);

    Step(2);
    // Registering a twice makes it run twice a frame, in the order of registration: a, b, a in
    // each of the two frames.
    EXPECT_THAT(calls, ElementsAre('a', 'b', 'a', 'a', 'b', 'a'));

    calls.clear();
    ::Tools::UpdateCaller::RemoveUpdateCallback(a); // the last occurrence only
    Step();
    EXPECT_THAT(calls, ElementsAre('a', 'b'));
}

// A game that ends takes its callbacks with it: the next one's carrier starts with none of them.
TEST_F(Tools, UpdateCallbacksEndWithTheirCarrier) {
    int earlier = 0;
    auto callback = std::make_shared<const std::function<void()>>([&earlier] { ++earlier; });
    ::Tools::UpdateCaller::AddUpdateCallback(callback);
    Step();
    ASSERT_EQ(earlier, 1);

    // The test still holds the earlier callback, so it is the carrier's end that silences it, not
    // the loss of the function.
    Restart();
    int later = 0;
    ::Tools::UpdateCaller::AddUpdateCallback(
        std::make_shared<const std::function<void()>>([&later] { ++later; }));
    Step(2);
    EXPECT_EQ(earlier, 1) << "a callback of the game that ended ran in the next one";
    EXPECT_EQ(later, 2);
    ::Tools::UpdateCaller::RemoveUpdateCallback(callback); // of a carrier that is gone: nothing to do
}

class Settings : public ::Tools::SceneSingleton<Settings> {};

TEST_F(Tools, ASceneSingletonIsMadeOnceAndStaysGoneOnceDestroyed) {
    Settings* settings = Settings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(Settings::Instance(), settings);
    EXPECT_EQ(settings->GetGameObject().Name(), "Settings");
    EXPECT_EQ(&settings->GetGameObject().GetScene(), &World().PersistentScene());

    Engine::Destroy(settings->GetGameObject());
    Step();
    EXPECT_FALSE(Settings::IsLive());
    // Once the object is destroyed, Instance returns null instead of making a new one, so callers
    // that may run late must check for it.
    EXPECT_EQ(Settings::Instance(), nullptr) << "not made again";
}

} // namespace
