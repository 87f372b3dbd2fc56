/*
 * Runs an attempt at a level from spawning its items to its win or fail window. CreateModels
 * resets the attempt and points _gameModels at the factory's list; RemoveModel then shrinks that
 * list, and CheckFinishGame acts once it is empty. The time left decides the stars, which feed
 * both the stored level result and a ladder of stars towards a bonus. That ladder lives in memory
 * and in the preferences store: CreateModels reads it, BonusIsReady and GetBonusAndDecreaseStars
 * write it. At the start and end of a level, waits on the windows service space out the windows.
 */
#include "game/Services/GameLogic.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/tasks/Awaitables.h"
#include "game/GameLogic/Model.h"
#include "game/Services/AllServices.h"
#include "game/Services/DataManagementService/GameplayData.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"
#include "game/UIManagement/GameWindows/FirstFailWindow.h"
#include "game/UIManagement/GameWindows/NewItemsWindow.h"
#include "game/UIManagement/GameWindows/RateOurGameWindow.h"
#include "game/UIManagement/GameWindows/SecondFailWindow.h"
#include "game/UIManagement/GameWindows/TutorialWindow.h"
#include "game/UIManagement/GameWindows/WinLevelWindow.h"

#include <algorithm>
#include <string>

namespace Services {

namespace {

using DataManagementService::AchievementsType;
using DataManagementService::GameplayData;
using UIManagement::GameWindows::TutorialType;

constexpr int FirstStarsForBonus = 10;
constexpr int LaterStarsForBonus = 30;
constexpr int FramesForItemsToFall = 3;
// Tested against the level number with a remainder, so levels 10, 20 and 30 qualify.
constexpr int RateWindowEvery = 10;
constexpr int ReturnedKindCount = 3;

} // namespace

GameLogic::GameLogic(ServicePtr<Factory::IGameFactory> gameFactory,
                     ServicePtr<UIManagement::UIWindows::IWindowsService> windowsService,
                     ServicePtr<DataManagementService::IGlobalDatabaseService> globalDatabaseService,
                     ServicePtr<AchievementsService::IAchievementsService> achievementsService,
                     ServicePtr<Ads::IGlobalAdService> adService,
                     ServicePtr<PiggyBank::IPiggyBankService> piggyBankService)
    : _gameFactory(gameFactory), _windowsService(windowsService),
      _globalDatabaseService(globalDatabaseService), _achievementsService(achievementsService),
      _adService(adService), _piggyBankService(piggyBankService) {
    // These two come from the container instead of the parameters, so both must be registered
    // before this service.
    auto& services = AllServices::Container();
    _dailyRewadrService = services.Single<DailyRewardService::IDailyRewardService>();
    _audioService = services.Single<AudioService::IAudioService>();
}

void GameLogic::Initialization() {
    // The callback captures this, so the subscription is held as a member next to the state it
    // relies on.
    _levelCompleted = Progress().OnLevelCompleted().Subscribe(
        [this] { _achievementsService->IncreaseAchievementProgress(AchievementsType::PassLevels, 1); });
}

// A coroutine that spans many frames: level is taken by value so that it stays valid across every
// suspension.
Engine::Task<> GameLogic::CreateModels(std::string level, bool isReload) {
    _isFailAlready = false;
    GameplayData::Reset();
    _level = level;
    _totalStarsCount = Engine::PlayerPrefs::GetInt(TotalStarsCountKey, 0);
    // The step is chosen once per attempt: 30 stars when the GetFirstGift variable is set,
    // otherwise 10.
    _starsForBonus = Progress().GetVariables(DataManagementService::VariablesDataType::GetFirstGift)
                         ? LaterStarsForBonus
                         : FirstStarsForBonus;
    _gameFactory->CreateItems(level);
    // Points at the factory's list instead of copying it, so items that join or leave that list
    // are seen here at once.
    _gameModels = &_gameFactory->AllModels();
    co_await Engine::Frames(FramesForItemsToFall);
    _audioService->Play(AudioService::SoundName::ItemsFalls);
    // The waiting lambdas hold their own copy of the service pointer and need nothing from this
    // object while suspended.
    const auto windows = _windowsService;
    co_await Engine::WaitUntil([windows] { return windows->IsLoad(); });
    // A restart of the same level skips the piggy bank.
    if (!isReload) {
        co_await _piggyBankService->OpenIfReadyToClaim();
    }
    co_await _windowsService->WaitUntilCanOpen();
    OpenTutorial(level);
    if (_globalDatabaseService->ShowNewItemsWindow(level)) {
        co_await Engine::WaitUntil([windows] { return windows->CanOpen(); });
        _windowsService->OnceOpenInCurrentLayer<UIManagement::GameWindows::NewItemsWindow, std::string>(
            level);
    }
    co_await _windowsService->WaitUntilCanOpen();
    _adService->IncreaseFinishedGameCount();
}

// Each tutorial once per install, at the level that brings what it teaches.
void GameLogic::OpenTutorial(std::string_view level) {
    static constexpr std::pair<std::string_view, TutorialType> Tutorials[] = {{"1", TutorialType::Main},
                                                                              {"5", TutorialType::Undo},
                                                                              {"10", TutorialType::Hint},
                                                                              {"15", TutorialType::Shuffle}};
    // Levels are compared as exact text, so "5" matches and "05" would not.
    for (const auto& [tutorialLevel, type] : Tutorials) {
        if (level == tutorialLevel) {
            _windowsService->OnceOpenInCurrentLayer<UIManagement::GameWindows::TutorialWindow>(type);
        }
    }
}

// After the factory has cleared its items, the pointer goes back to the empty list owned here, so
// later calls find no items until CreateModels runs again.
void GameLogic::ClearModels() {
    _gameFactory->ClearModels();
    _noModels.clear();
    _gameModels = &_noModels;
}

void GameLogic::RemoveModel(::GameLogic::Model& model) {
    // Matches by address, because several items share a key. Erasing invalidates iterators, so
    // this must not be called from a loop over the same list.
    std::erase_if(*_gameModels,
                  [&model](const Engine::Ref<::GameLogic::Model>& entry) { return entry.Get() == &model; });
}

Engine::Task<> GameLogic::CheckFinishGame() {
    if (!_gameModels->empty()) {
        co_return;
    }
    co_await _windowsService->WaitUntilCanOpen();
    // The level text must start with a number, since std::stoi throws otherwise.
    if (std::stoi(_level) % RateWindowEvery == 0) {
        _windowsService->OnceOpenInCurrentLayer<UIManagement::GameWindows::RateOurGameWindow>();
    }
    co_await _windowsService->WaitUntilCanOpen();
    _dailyRewadrService->FirstOpenDailyWindow();
    co_await _windowsService->WaitUntilCanOpen();
    // Must come before CompleteLevel: it sets _levelStars, which the next two calls use, and
    // compares them with the stars stored before this completion.
    CreateCompleteLevelWindow();
    Progress().CompleteLevel(Progress().CurrentLevel(), _levelStars);
    _achievementsService->IncreaseAchievementProgress(AchievementsType::GetStars, _levelStars);
}

// With 100 seconds left, adding 30 gives 121, the full time; a negative value stops at 0. The
// event is raised even when the clamp leaves the time unchanged.
void GameLogic::IncreaseTimer(float value) {
    _curTimer = std::clamp(_curTimer + value, 0.0F, _maxTimer);
    _onTimerIncrease.Raise();
}

int GameLogic::CurrentStars() const {
    const float ratio = _curTimer / _maxTimer;
    // The higher threshold is tested first and both bounds are inclusive: 60 of 121 seconds is
    // about 0.50, which misses 0.75 but passes 0.42, giving two stars. Even with no time left the
    // result is one.
    if (ratio >= ThreeStarValue) {
        return 3;
    }
    return ratio >= TwoStarValue ? 2 : 1;
}

void GameLogic::CreateFailWindow(UIManagement::GameWindows::FirstFailWindowType type) {
    if (_isFailAlready) {
        CreateSecondFailWindow();
        return;
    }
    // Set before the window opens and cleared only by CreateModels, so the next call within this
    // attempt takes the other branch.
    _isFailAlready = true;
    CreateFirstFailWindow(type);
}

void GameLogic::CreateFirstFailWindow(UIManagement::GameWindows::FirstFailWindowType type) {
    // The stars are stored before the window is opened, so they are in place when it appears.
    GameplayData::SetStars(CurrentStars());
    _windowsService->OpenInCurrentLayer<UIManagement::GameWindows::FirstFailWindow>(type);
}

void GameLogic::CreateSecondFailWindow() {
    GameplayData::SetStars(CurrentStars());
    _windowsService->OpenInCurrentLayer<UIManagement::GameWindows::SecondFailWindow>();
}

// The ladder counts only what improves the stars stored for the level, which are still those from before
// this completion.
void GameLogic::CreateCompleteLevelWindow() {
    _levelStars = CurrentStars();
    // Levels count from 1 and the list from 0. A level outside the list makes at() throw.
    const int storedStars =
        Progress().LevelMapDates().at(static_cast<std::size_t>(Progress().CurrentLevel() - 1)).starsCount;
    _isLevelReplay = storedStars >= _levelStars;
    // With 1 star stored and 3 earned the ladder gains 2; with 3 stored and 2 earned it gains
    // nothing and the level counts as a replay.
    if (storedStars < _levelStars) {
        _totalStarsCount += _levelStars - storedStars;
    }
    GameplayData::SetStars(_levelStars);
    _windowsService->OpenInCurrentLayer<UIManagement::GameWindows::WinLevelWindow>();
}

bool GameLogic::BonusIsReady() {
    // Writes on every call, not just when the step is full. The win only raises the total in
    // memory and CreateModels reloads it from the store, so this has to run before the next
    // attempt for the gain to last.
    Engine::PlayerPrefs::SetInt(TotalStarsCountKey, _totalStarsCount);
    return _totalStarsCount >= _starsForBonus;
}

void GameLogic::GetBonusAndDecreaseStars() {
    // With 12 stars and a step of 10, 2 remain. The clamp keeps the result between zero and one
    // full step.
    _totalStarsCount = std::clamp(_totalStarsCount - _starsForBonus, 0, _starsForBonus);
    Engine::PlayerPrefs::SetInt(TotalStarsCountKey, _totalStarsCount);
}

float GameLogic::CurrentFillAmountValue() const {
    // Both sides are cast because integer division would turn 7 of 10 into 0.
    return static_cast<float>(_totalStarsCount) / static_cast<float>(_starsForBonus);
}

float GameLogic::PreviousFillAmountValue() const {
    return static_cast<float>(_totalStarsCount - _levelStars) / static_cast<float>(_starsForBonus);
}

std::vector<Engine::Ref<::GameLogic::Model>> GameLogic::FindEqualModelByKey(std::string_view key,
                                                                            int count) const {
    std::vector<Engine::Ref<::GameLogic::Model>> found;
    for (const auto& model : *_gameModels) {
        // Checked before adding, so a count of zero or less returns an empty list; too few matches
        // return what there is.
        if (static_cast<int>(found.size()) >= count) {
            break;
        }
        // An item with a parent is not free on the field and is passed over, as is an empty
        // reference.
        if (model && model->key == key && !model->parent) {
            found.push_back(model);
        }
    }
    return found;
}

std::vector<Engine::Ref<::GameLogic::Model>> GameLogic::ReturnThreeModel() const {
    std::vector<Engine::Ref<::GameLogic::Model>> found;
    // The last triple may have left between a booster's tap and its use: an empty board has nothing to give.
    if (_gameModels->empty() || !_gameModels->front()) {
        return found;
    }
    const std::string key = _gameModels->front()->key;
    for (const auto& model : *_gameModels) {
        if (static_cast<int>(found.size()) == ReturnedKindCount) {
            break;
        }
        // There is no parent test here, unlike in FindEqualModelByKey, so items already in cells
        // count too.
        if (model && model->key == key) {
            found.push_back(model);
        }
    }
    return found;
}

void GameLogic::SetRandomPosition() {
    for (const auto& model : *_gameModels) {
        if (model && !model->parent) {
            // A new point is drawn for each item, so they scatter instead of moving as a group.
            model->GetTransform().SetPosition(_gameFactory->RandomPosition());
        }
    }
}

DataManagementService::IUserDatabaseProvider& GameLogic::Progress() const {
    return _globalDatabaseService->UserDatabase();
}

} // namespace Services
