#include "game/Tools/SceneSingleton.h"
#include "game/Tools/UpdateCaller.h"
#include "tests/support/HeadlessApp.h"

#include <gmock/gmock.h>
#include <memory>
#include <vector>

namespace {

using testing::ElementsAre;

class Tools : public TestSupport::HeadlessAppTest {};

TEST_F(Tools, UpdateCallbacksShareOneCarrierAndRunInOrderEveryFrame) {
    std::vector<char> calls;
    auto a = std::make_shared<const std::function<void()>>([&] { calls.push_back('a'); });
    auto b = std::make_shared<const std::function<void()>>([&] { calls.push_back('b'); });
    ::Tools::UpdateCaller::AddUpdateCallback(a);
    ::Tools::UpdateCaller::AddUpdateCallback(b);
    ::Tools::UpdateCaller::AddUpdateCallback(a);
    EXPECT_EQ(World().FindObjectsOfType<::Tools::UpdateCaller>().size(), 1U);
    EXPECT_NE(World().Find("[Update Caller]"), nullptr);

    Step(2);
    EXPECT_THAT(calls, ElementsAre('a', 'b', 'a', 'a', 'b', 'a'));

    calls.clear();
    ::Tools::UpdateCaller::RemoveUpdateCallback(a); // the last occurrence only
    Step();
    EXPECT_THAT(calls, ElementsAre('a', 'b'));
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
    EXPECT_EQ(Settings::Instance(), nullptr) << "not made again";
}

} // namespace
