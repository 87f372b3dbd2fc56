#pragma once

#include "game/Services/CollectService/ICollector.h"
#include "game/Services/FirebaseService/IAnalyticService.h"
#include "game/Services/FirebaseService/IInterstitialLogger.h"
#include "game/Services/IGameLogic.h"
#include "game/Services/ModelHoldersService/IHolder.h"

#include <gmock/gmock.h>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace TestSupport {

using ModelRefs = std::vector<Engine::Ref<::GameLogic::Model>>;

// Holds no game state, so its setters and getters are not connected. A test that needs them to
// agree must supply actions for both.
class MockGameLogic : public Services::IGameLogic {
public:
    MOCK_METHOD(void, Initialization, (), (override));
    // Without an action gmock can only return a default-constructed Task, if the type allows one.
    // Code that awaits the result should be given a task by the test.
    MOCK_METHOD(Engine::Task<>, CreateModels, (std::string level, bool isReload), (override));
    MOCK_METHOD(void, ClearModels, (), (override));
    MOCK_METHOD(void, RemoveModel, (::GameLogic::Model & model), (override));
    MOCK_METHOD(Engine::Task<>, CheckFinishGame, (), (override));
    MOCK_METHOD(void, SetTimer, (), (override));
    MOCK_METHOD(void, IncreaseTimer, (float value), (override));
    // Gmock has no default for a returned reference, so an unprepared call fails at run time. Set
    // ReturnRef with an event that outlives the calls, usually a member of the test.
    MOCK_METHOD(Engine::Event<>&, OnTimerIncrease, (), (override));
    MOCK_METHOD(float, MaxTimer, (), (const, override));
    MOCK_METHOD(float, CurTimer, (), (const, override));
    // SetCurTimer(5) does not change CurTimer, which still returns 0 until the test gives it
    // another value.
    MOCK_METHOD(void, SetCurTimer, (float value), (override));
    MOCK_METHOD(int, LevelStars, (), (const, override));
    MOCK_METHOD(int, TotalStarsCount, (), (const, override));
    MOCK_METHOD(int, StarsForBonus, (), (const, override));
    MOCK_METHOD(bool, IsLevelReplay, (), (const, override));
    MOCK_METHOD(void, SetIsLevelReplay, (bool value), (override));
    MOCK_METHOD(void, CreateFailWindow, (UIManagement::GameWindows::FirstFailWindowType type), (override));
    MOCK_METHOD(void, CreateFirstFailWindow, (UIManagement::GameWindows::FirstFailWindowType type),
                (override));
    MOCK_METHOD(void, CreateSecondFailWindow, (), (override));
    MOCK_METHOD(void, CreateCompleteLevelWindow, (), (override));
    MOCK_METHOD(bool, BonusIsReady, (), (override));
    MOCK_METHOD(void, GetBonusAndDecreaseStars, (), (override));
    MOCK_METHOD(float, CurrentFillAmountValue, (), (const, override));
    MOCK_METHOD(float, PreviousFillAmountValue, (), (const, override));
    // Returns an empty list by default, whatever count was asked for.
    MOCK_METHOD(ModelRefs, FindEqualModelByKey, (std::string_view key, int count), (const, override));
    MOCK_METHOD(ModelRefs, ReturnThreeModel, (), (const, override));
    MOCK_METHOD(void, SetRandomPosition, (), (override));
};

class MockHolder : public Services::ModelHoldersService::IHolder {
public:
    MOCK_METHOD(void, Initialization, (), (override));
    MOCK_METHOD(void, SetModelsHolders, (), (override));
    // Returns a reference, so the test must own the vector and keep it alive while the code under
    // test uses it.
    MOCK_METHOD(const std::vector<Engine::Ref<::GameLogic::ModelHolder>>&, ModelsHolders, (),
                (const, override));
    MOCK_METHOD(void, OpenExtraCell, (), (override));
    MOCK_METHOD(Engine::Ref<::GameLogic::ModelHolder>, ReturnFirstFreeModelHolder, (), (const, override));
    // The defaults here and in CountOfFreeHolders, false and 0, agree with each other and describe
    // a full row. A test that wants room must set both.
    MOCK_METHOD(bool, CheckFreePlace, (), (const, override));
    MOCK_METHOD(int, CountOfFreeHolders, (), (const, override));
    MOCK_METHOD(void, CleanModelHolders, (), (override));
    MOCK_METHOD(ModelRefs, ReturnLastModels, (), (override));
    MOCK_METHOD(void, CheckFailGame, (), (override));
};

class MockCollector : public Services::CollectService::ICollector {
public:
    MOCK_METHOD(void, Initialization, (), (override));
    MOCK_METHOD(void, Add, (::GameLogic::Model & model), (override));
    // Also needs ReturnRef; a vector changed later by the test is then seen by the next call.
    MOCK_METHOD(const ModelRefs&, CollectedModels, (), (const, override));
    MOCK_METHOD(ModelRefs, ReturnModelsByKey, (std::string_view key), (const, override));
    MOCK_METHOD(Engine::Ref<::GameLogic::Model>, ReturnLastModelInQueue, (), (const, override));
    MOCK_METHOD(bool, HaveModelInQueue, (), (const, override));
    // False by default, so code that waits for the collector to settle goes on waiting until the
    // test sets true.
    MOCK_METHOD(bool, IsSettled, (), (const, override));
    // The default is an empty optional, which carries no key.
    MOCK_METHOD(std::optional<std::string>, CheckEqualSelectedModels, (), (const, override));
    // The span only views the caller's refs. An action that keeps them for later must copy them
    // during the call.
    MOCK_METHOD(void, RemoveModels, (std::span<const Engine::Ref<::GameLogic::Model>> models), (override));
    MOCK_METHOD(void, CleanAll, (), (override));
    MOCK_METHOD(void, ResetCollectedModels, (), (override));
    MOCK_METHOD(Engine::Event<bool>&, NoModelInQueue, (), (override));
};

// The analytics of a level, for tests that run levels before the analytics service exists. Like the real
// service it also logs interstitials, which the advert service asks of it.
class MockAnalyticService : public Services::FirebaseService::IAnalyticService,
                            public Services::FirebaseService::IInterstitialLogger {
public:
    MOCK_METHOD(void, Initialization, (), (override));
    // LevelTest registers this class wrapped in NiceMock, so the calls a level start makes here
    // pass without a warning and need no expectation.
    MOCK_METHOD(void, LogStartLevel, (), (override));
    MOCK_METHOD(void, LogFinishLevel, (), (override));
    // The view is valid during the call only, so an action that records the steps must store them
    // as strings.
    MOCK_METHOD(void, LogTutorialStep, (std::string_view step), (override));
    MOCK_METHOD(void, LogDailyReward, (Services::FirebaseService::Helpers::ClaimType claimType, int day),
                (override));
    MOCK_METHOD(void, LogGift, (Services::FirebaseService::Helpers::ClaimType claimType), (override));
    MOCK_METHOD(void, LogContinue, (), (override));
    MOCK_METHOD(void, LogShopCoins, (), (override));
    MOCK_METHOD(void, LogInterstitial, (int time), (override));
};

} // namespace TestSupport
