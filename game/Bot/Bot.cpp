// The bot's frame, then its sections: windows and adverts, taps on items, the level, errands, the lobby and
// the map, the end (the summary).
#include "game/Bot/Bot.h"

#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "game/Bot/BotErrands.h"
#include "game/Bot/BotGame.h"
#include "game/Bot/BotWindowAnswers.h"
#include "game/Content/Ads/HouseAdPageView.h"
#include "game/Factory/IGameFactory.h"
#include "game/Factory/MenuFactory.h"
#include "game/GameLogic/Model.h"
#include "game/Services/AllServices.h"
#include "game/Services/CollectService/ICollector.h"
#include "game/Services/DailyRewardService/IDailyRewardService.h"
#include "game/Services/DataManagementService/IGlobalDatabaseService.h"
#include "game/Services/DataManagementService/IUserDatabaseProvider.h"
#include "game/Services/GameLogic.h"
#include "game/Services/ModelHoldersService/IHolder.h"
#include "game/UIManagement/GameWindows/WinLevelWindow.h"
#include "game/UIManagement/TouchLocker/ITouchLocker.h"
#include "game/UIManagement/UIWindows/Factory/IWindowsFactory.h"
#include "game/UIManagement/UIWindows/IWindowsService.h"
#include "game/UIManagement/UIWindows/Windows/BaseWindow.h"
#include "game/UIManagement/WaitingScreen/WaitingScreen.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace Bot {

namespace {

using BotGame::BoosterCount;
using BotGame::Progress;
using BotGame::Service;
using Services::DataManagementService::BoosterType;

// After a booster or a window's button, the game gets time to act on it before the bot looks again.
constexpr std::int64_t FramesAfterButton = 12;
constexpr float RestingSpeed = 0.6F;
constexpr double LongestFall = 3.0;
// How long a field that keeps stirring holds back the next tap.
constexpr double LongestStir = 1.0;
constexpr double SpawnQuiet = 0.1;

constexpr std::string_view UndoButton = "undoBooster";
constexpr std::string_view AutoCollectButton = "autoCollectBooster";
constexpr std::string_view ShuffleButton = "shuffleBooster";
constexpr std::string_view AddCellButton = "addCellBtn";
constexpr std::string_view PlayButton = "playBtn";
constexpr std::string_view LevelMapButton = "levelMapBtn";
constexpr std::string_view DailyRewardButton = "rewardButton";
constexpr std::string_view LobbyButton = "lobbyBtn";

// The pack the coins pay for now, if any.
const BotErrands::Pack* PackDue() {
    return BotErrands::PackToBuy(BotGame::Coins(),
                                 {BoosterCount(BoosterType::Undo), BoosterCount(BoosterType::Hint),
                                  BoosterCount(BoosterType::Shuffle)});
}

std::string KindOf(const Engine::GameObject* object) {
    if (!object) {
        return "nothing";
    }
    const auto* model = object->GetComponent<GameLogic::Model>();
    return model ? model->key : object->Name();
}

} // namespace

Bot::Bot(Engine::App& app, BotScreen screen, int levels, std::FILE* report, std::function<void()> stop,
         std::int64_t framesBetweenTaps, std::optional<std::uint32_t> soakSeed)
    : _app(app), _screen(std::move(screen)), _levelsWanted(levels), _report(report), _stop(std::move(stop)),
      _framesBetweenTaps(std::max(framesBetweenTaps, FastestPace)),
      _invariants(BotInvariants::GameSaveFile()) {
    if (soakSeed) {
        _chaos.emplace(*soakSeed);
    }
    if (!_stop) {
        _stop = [&app] { app.Quit(); };
    }
    _frameHook = app.AddHook(Engine::FramePhase::Render, [this] { OnFrame(); });
}

double Bot::Now() const {
    return _app.GetTime().UnscaledTime();
}

void Bot::OnFrame() {
    if (_phase == Phase::Done) {
        return;
    }
    ++_frame;
    if (!CheckInvariants()) {
        return;
    }
    if (const auto& unexpected = _log.FirstUnexpected()) {
        Fail(*unexpected);
        return;
    }
    if (_chaos) {
        ChaosFrame();
        if (_phase == Phase::Done) {
            return;
        }
    }
    if (_errand && Now() - _errandSince > WindowLimit) {
        Fail(_errand->What() + ": waited " + std::to_string(static_cast<int>(WindowLimit)) + " s for " +
             _errandAwaits);
        return;
    }
    if (_pendingTap) {
        CheckTap();
        if (_phase == Phase::Done) {
            return;
        }
    }
    if (_phase == Phase::Finishing && LastLevelEnded()) {
        _record.stars = Service<Services::IGameLogic>()->LevelStars();
        FinishLevelLine();
        Finish();
        return;
    }
    // Between the taps of a level nothing is to be done: the look for windows and adverts waits for the next.
    const bool betweenTaps = _phase == Phase::Playing && _frame - _lastTapFrame < _framesBetweenTaps;
    if (!betweenTaps && AnswerOverlay()) {
        return;
    }
    WatchLevel();
}

// Every frame, whatever the bot is doing: the first invariant broken ends the run.
bool Bot::CheckInvariants() {
    _tally.Observe();
    const auto broken = _invariants.Check();
    if (broken) {
        Fail("invariant broken in frame " + std::to_string(_app.GetTime().FrameCount()) + ": " + *broken);
    }
    return !broken;
}

// The soak's player switches to another application and back now and then, and closes the game.
void Bot::ChaosFrame() {
    if (_focusBackFrame >= 0) {
        if (_frame >= _focusBackFrame) {
            _screen.SetFocus(true);
            _focusBackFrame = -1;
        }
    } else if (_chaos->LoseFocus() && _screen.SetFocus(false)) {
        _focusBackFrame = _frame + _chaos->FramesAway();
        _tally.Count("focus lost");
    }
    if (_chaos->Quit()) {
        QuitOnPurpose();
    }
}

void Bot::QuitOnPurpose() {
    if (_linePending) {
        FinishLevelLine();
    }
    _note = "closed the game on purpose in level " + std::to_string(_record.level) + " after " +
            std::to_string(_record.taps) + " taps";
    PrintSummary();
    _phase = Phase::Done;
    _stop();
}

// ----------------------------------------------------------------------------------------------------------
// Windows and adverts

// A window back on top after the advert its button opened is counted once.
void Bot::OverlayOpened(Engine::GameObject& root, std::string_view name) {
    _overlay = root;
    _overlaySince = Now();
    std::erase_if(_countedWindows, [](const auto& window) { return !window; });
    if (std::any_of(_countedWindows.begin(), _countedWindows.end(),
                    [&root](const auto& window) { return window.Get() == &root; })) {
        return;
    }
    _countedWindows.emplace_back(root);
    ++_record.windows;
    if (const auto* page = root.GetComponent<Content::Ads::HouseAdPageView>()) {
        _tally.AdvertShown(page->Format());
    } else {
        _tally.WindowOpened(name);
    }
}

bool Bot::AnswerOverlay() {
    Engine::GameObject* root = nullptr;
    std::string name;
    if (auto* page = Engine::World::Current().FindObjectOfType<Content::Ads::HouseAdPageView>()) {
        root = &page->GetGameObject();
        name = std::string(BotWindowAnswers::AdvertPage);
        // A rewarded advert is watched to its reward, as a player who wants the reward does.
        const bool rewarded = page->Format() != Engine::AdNetwork::HouseAdFormat::Interstitial;
        if (!page->Closable() || (rewarded && !page->RewardEarned())) {
            root = nullptr; // the advert plays on; the bot waits for its close button
            if (_overlay.Get() != &page->GetGameObject()) {
                OverlayOpened(page->GetGameObject(), name);
                _taken.clear();
            }
        }
        if (!root) {
            if (Now() - _overlaySince > WindowLimit) {
                Fail("the advert could not be closed in " + std::to_string(static_cast<int>(WindowLimit)) +
                     " s");
            }
            return true;
        }
    } else if (auto* windows = Service<UIManagement::UIWindows::IWindowsService>()) {
        if (const auto top = windows->TopmostWindow()) {
            root = &top->GetGameObject();
            name = root->Name();
        }
    }
    auto* locker = Service<UIManagement::TouchLocker::ITouchLocker>();
    const bool locked = locker && locker->IsLocked();
    if (!root) {
        // A waiting screen takes every touch until the advert it waits for comes.
        return locked ||
               Engine::World::Current().FindObjectOfType<UIManagement::WaitingScreen::WaitingScreen>();
    }
    if (_overlay.Get() != root) {
        OverlayOpened(*root, name);
        _taken = TakenIn(*root);
    }
    if (!locked && _frame - _lastTapFrame >= FramesAfterButton) {
        if (!AnswerWindow(*root, name)) {
            return true;
        }
    }
    // An errand's window waits on the errand, which tells what it waits for.
    if (Now() - _overlaySince > WindowLimit && !(_errand && _errand->Involves(name))) {
        Fail("the window " + name + " stayed open for " + std::to_string(static_cast<int>(WindowLimit)) +
             " s: none of its answers could be pressed");
    }
    return true;
}

// False when the window is one the bot does not know (and the run has failed).
bool Bot::AnswerWindow(Engine::GameObject& root, std::string_view name) {
    // The windows of an errand are its own: the usual answer would close the settings before their language.
    if (_errand && _errand->Involves(name)) {
        if (_errand->Current()->window == name) {
            TakeErrandStep(&root);
        }
        return true;
    }
    if (_model && (name == BotWindowAnswers::FirstFailWindow || name == BotWindowAnswers::SecondFailWindow)) {
        LevelLost();
        return true;
    }
    const auto buttons = BotWindowAnswers::ButtonsOf(name);
    if (buttons.empty()) {
        Fail("a window the bot cannot answer is open: " + std::string(name));
        return false;
    }
    // The last answer is the fallback: it waits until the window has had time to offer a better one (the
    // win window shows its next-level button before its gift offers the double reward).
    const bool settled = Now() - _overlaySince >= WindowSettle;
    for (const std::string_view button : buttons) {
        if (_taken.contains(button) || _takenInRun.contains(button) ||
            (button == buttons.back() && buttons.size() > 1 && !settled)) {
            continue;
        }
        // The soak's player restarts some of the levels it lost instead of continuing them.
        if (_chaos && name == BotWindowAnswers::FirstFailWindow && button == "continueBtn" &&
            !_mischief.continueAfterFail) {
            continue;
        }
        const auto point = BotScreen::PressablePoint(button, root);
        if (!point) {
            continue;
        }
        _screen.Tap(*point);
        _lastTapFrame = _frame;
        // An advert's close is pressed again while its page stays: a press made as the game locked the
        // touches for a window beneath (a reward paid closes the fail window) does not arrive.
        if (name != BotWindowAnswers::AdvertPage && !BotWindowAnswers::Repeats(button)) {
            _taken.emplace(button);
            RememberTaken(root);
        }
        if (BotWindowAnswers::OnceInARun(button)) {
            _takenInRun.emplace(button);
        }
        _record.continues += name == BotWindowAnswers::FirstFailWindow && button == "continueBtn" ? 1 : 0;
        _record.restarts += button == "restartBtn" ? 1 : 0;
        if (button == "restartBtn") {
            // The level starts again with new items; the ones gone are no win.
            _phase = Phase::WaitingForLevel;
            _phaseSince = Now();
        }
        if (name == "NewItemsWindow") {
            _record.newKinds = true;
        }
        return true;
    }
    return true;
}

// A window comes back on top after the advert its button opened: what was taken in it stays taken.
std::set<std::string, std::less<>> Bot::TakenIn(const Engine::GameObject& root) {
    std::erase_if(_takenByWindow, [](const auto& entry) { return !entry.first; });
    for (const auto& [window, taken] : _takenByWindow) {
        if (window.Get() == &root) {
            return taken;
        }
    }
    return {};
}

void Bot::RememberTaken(Engine::GameObject& root) {
    for (auto& [window, taken] : _takenByWindow) {
        if (window.Get() == &root) {
            taken = _taken;
            return;
        }
    }
    _takenByWindow.emplace_back(root, _taken);
}

// ----------------------------------------------------------------------------------------------------------
// Taps on items

void Bot::CheckTap() {
    const PendingTap tap = *std::exchange(_pendingTap, std::nullopt);
    if (tap.target && tap.target->parent) {
        return;
    }
    // A window that opened meanwhile takes the tap away from the field; the bot tries again later.
    auto* windows = Service<UIManagement::UIWindows::IWindowsService>();
    if (windows && windows->TopmostWindow()) {
        return;
    }
    const auto* collector = Service<Services::CollectService::ICollector>();
    const auto last = collector ? collector->ReturnLastModelInQueue() : Engine::Ref<GameLogic::Model>();
    char where[48];
    std::snprintf(where, sizeof where, " at (%.0f, %.0f)", static_cast<double>(tap.point.x),
                  static_cast<double>(tap.point.y));
    if (last && last.Get() != tap.target.Get() && last.Get() != tap.lastBefore.Get()) {
        Fail("a tap on " + tap.kind + where + " took " + last->key);
        return;
    }
    Fail("a tap on " + tap.kind + where + " took nothing (the ray found " +
         KindOf(BotScreen::ItemAt(tap.point)) + ")");
}

// ----------------------------------------------------------------------------------------------------------
// The level

int Bot::LiveItems() const {
    auto* factory = Service<Factory::IGameFactory>();
    if (!factory) {
        return 0;
    }
    const auto& models = factory->AllModels();
    return static_cast<int>(
        std::count_if(models.begin(), models.end(), [](const auto& m) { return bool(m); }));
}

void Bot::WatchLevel() {
    const double since = Now() - _phaseSince;
    // Items still coming (a level spawns a kind per frame, at the end of the frame) are not tapped at yet.
    const int items = LiveItems();
    if (items != _itemCount) {
        _itemCount = items;
        _itemCountSince = Now();
    }
    const bool itemsSettled = Now() - _itemCountSince >= SpawnQuiet;
    switch (_phase) {
    case Phase::WaitingForLevel:
    case Phase::Cleared:
        if (LiveItems() > 0 && !_leavingLevel) {
            StartLevel();
        } else if (GoThroughHome()) {
            _phaseSince = Now();
        } else if (since > LevelStartLimit) {
            Fail(_phase == Phase::Cleared
                     ? "level " + std::to_string(_record.level) +
                           " was cleared, but the next level did not start"
                     : "no level started in " + std::to_string(static_cast<int>(LevelStartLimit)) + " s");
        }
        return;
    case Phase::Settling:
        if (itemsSettled && (FieldAtRest() || Now() - _itemCountSince > LongestFall)) {
            _phase = Phase::Playing;
            _levelItems = _record.taps == 0 ? items : _levelItems;
        }
        return;
    case Phase::Playing:
        if (LiveItems() == 0) {
            LevelCleared();
        } else if (Now() - _phaseSince > LevelLimit) {
            Fail("level " + std::to_string(_record.level) + " did not end in " +
                 std::to_string(static_cast<int>(LevelLimit)) + " s");
        } else if (itemsSettled) {
            PlayTurn();
        }
        return;
    case Phase::Finishing:
        if (since > LevelStartLimit) {
            Fail("level " + std::to_string(_record.level) +
                 " was cleared, but the game did not go on to the next");
        }
        return;
    case Phase::Done:
        return;
    }
}

// The progress is loaded once a level has items.
void Bot::StartLevel() {
    auto* progress = Progress();
    const int level = progress ? progress->CurrentLevel() : 0;
    if (progress && !_levelCompleted) {
        _levelCompleted = progress->OnLevelCompleted().Subscribe([this] { _completionRecorded = true; });
    }
    if (_linePending) {
        FinishLevelLine();
    }
    // A restart of the level goes on in the same line.
    if (_record.level != level || _phase == Phase::Cleared) {
        _record = BotLevelRecord{};
        _record.level = level;
        _plan = _model ? BotLevelPlan{} : BotLevelPlan::ForLevel(level);
        if (_chaos) {
            _mischief = _chaos->ForLevel();
            _plan.loseThenContinue = _plan.loseThenContinue || _mischief.lose;
            _restartDue = _restartDue || _mischief.restart;
            _languageDue = _languageDue || (_mischief.switchLanguage && _levelsWon > 0);
        }
        _badTapMade = false;
        _undoDue = false;
        _lostOnPurpose = false;
        _autoCollectUsed = false;
        _shuffleUsed = false;
        _levelWallStart = std::chrono::steady_clock::now();
        _levelGameStart = Now();
    } else if (_record.taps == 0) {
        // Back from the lobby before the first tap: the level's time starts now.
        _levelWallStart = std::chrono::steady_clock::now();
        _levelGameStart = Now();
    }
    _completionRecorded = false;
    _phase = Phase::Settling;
    _phaseSince = Now();
    _stuckSince = -1.0;
    _unreachableSince = -1.0;
    _stirringSince = -1.0;
}

// A tap is aimed in one frame and lands in a later one: an item sliding across the aim meanwhile would take
// it, most of all where a frame may last a third of a second (a browser under load). So the bot aims at a
// field at rest, and at a field that keeps stirring only after a while.
bool Bot::FieldCalmForTap() {
    if (FieldAtRest()) {
        _stirringSince = -1.0;
        return true;
    }
    if (_stirringSince < 0.0) {
        _stirringSince = Now();
    }
    if (Now() - _stirringSince < LongestStir) {
        return false;
    }
    _stirringSince = -1.0;
    return true;
}

bool Bot::FieldAtRest() const {
    auto* factory = Service<Factory::IGameFactory>();
    for (const auto& model : factory->AllModels()) {
        if (!model || model->parent) {
            continue;
        }
        const auto* body = model->GetGameObject().GetComponent<Engine::Rigidbody>();
        if (body && !body->IsSleeping() && glm::length(body->Velocity()) > RestingSpeed) {
            return false;
        }
    }
    return true;
}

// A triple waiting out its removal still stands in the row; the bot waits until it has gone.
bool Bot::RowSettled() const {
    const auto& row = Service<Services::CollectService::ICollector>()->CollectedModels();
    std::map<std::string, int> counts;
    for (const auto& model : row) {
        if (model && ++counts[model->key] >= 3) {
            return false;
        }
    }
    return true;
}

// One ray through an item's centre finds what a tap there takes: whatever the ray meets first. Rays cost, so
// they go to the kinds the strategy looks at first: every item of a kind in the row (with more rays around
// the centre where the first finds another item), then the kinds most common on the field until a few of
// them can be reached.
Bot::Targets Bot::ReachableItems(BotBoard& board) const {
    static constexpr int EnoughOtherKinds = 3;
    std::vector<GameLogic::Model*> field;
    for (const auto& model : Service<Factory::IGameFactory>()->AllModels()) {
        if (model && !model->parent && model->GetGameObject().Layer() == GameLogic::Model::FieldLayer) {
            field.push_back(model.Get());
            ++board.onField[model->key];
        }
    }
    const auto rank = [&board](const GameLogic::Model* model) {
        return std::make_tuple(board.InRow(model->key), board.onField[model->key],
                               std::string_view(model->key));
    };
    std::stable_sort(
        field.begin(), field.end(),
        [&rank](const GameLogic::Model* a, const GameLogic::Model* b) { return rank(a) > rank(b); });
    Targets targets;
    std::set<const GameLogic::Model*> reached;
    const auto reach = [&](GameLogic::Model& model, Engine::Vector2 point) {
        if (reached.insert(&model).second) {
            ++board.reachable[model.key];
            targets.try_emplace(model.key, model, point);
        }
    };
    int otherKinds = 0;
    for (GameLogic::Model* model : field) {
        const bool inRow = board.InRow(model->key) > 0;
        if (!inRow && otherKinds >= EnoughOtherKinds) {
            break;
        }
        const auto point = BotScreen::CentreOf(*model);
        Engine::GameObject* hit = point ? BotScreen::ItemAt(*point) : nullptr;
        auto* taken = hit ? hit->GetComponent<GameLogic::Model>() : nullptr;
        if (taken && !taken->parent && !BotScreen::UiAt(*point)) {
            const bool newKind = !targets.contains(taken->key);
            reach(*taken, *point);
            otherKinds += newKind && board.InRow(taken->key) == 0 ? 1 : 0;
        } else if (inRow && !targets.contains(model->key)) {
            if (const auto around = BotScreen::ItemPoint(*model)) {
                reach(*model, *around);
            }
        }
    }
    return targets;
}

// The next level is current (the win window's answer), or, after the table's last level, which stays current
// (and is won again and again), the win window has led to the lobby; or, in a build without that window, the
// end of the level has been recorded where the window would have opened.
bool Bot::LastLevelEnded() const {
    auto* progress = Progress();
    if (progress && progress->CurrentLevel() > _record.level) {
        return true;
    }
    const bool lastOfTable = progress && _record.level >= static_cast<int>(progress->LevelMapDates().size());
    if (lastOfTable && Engine::SceneManager::GetActiveScene().Name() != "Game") {
        return true;
    }
    const std::string winWindow(
        UIManagement::UIWindows::WindowIdentity<UIManagement::GameWindows::WinLevelWindow>::FullName);
    return !_hasWinWindow && (_completionRecorded || _log.Missing().contains(winWindow));
}

bool Bot::CanPress(std::string_view button) const {
    Engine::GameObject* object = BotScreen::FindActive(button);
    return object && BotScreen::ButtonPoint(*object).has_value();
}

void Bot::PlayTurn() {
    if (_frame - _lastTapFrame < _framesBetweenTaps || !RowSettled()) {
        return;
    }
    if (_errand || StartLevelErrand()) {
        // Beneath the windows only the errand's first press is made; the rest wait for their windows.
        if (_errand && _errand->Current()->window.empty()) {
            TakeErrandStep(nullptr);
        }
        return;
    }
    if (!FieldCalmForTap()) {
        return;
    }
    BotBoard board;
    for (const auto& model : Service<Services::CollectService::ICollector>()->CollectedModels()) {
        if (model) {
            board.row.push_back(model->key);
        }
    }
    board.freeCells = Service<Services::ModelHoldersService::IHolder>()->CountOfFreeHolders();
    const auto targets = ReachableItems(board);
    board.canUndo = BoosterCount(BoosterType::Undo) > 0 && CanPress(UndoButton);
    board.canAutoCollect = BoosterCount(BoosterType::Hint) > 0 && CanPress(AutoCollectButton);
    board.canShuffle = BoosterCount(BoosterType::Shuffle) > 0 && CanPress(ShuffleButton);
    board.canAddCell = CanPress(AddCellButton);

    if (targets.empty()) {
        if (_unreachableSince < 0.0) {
            _unreachableSince = Now();
        } else if (Now() - _unreachableSince > UnreachableLimit && !board.canShuffle) {
            Fail("level " + std::to_string(_record.level) + ": none of the " + std::to_string(LiveItems()) +
                 " items left can be reached by a tap");
            return;
        }
    } else {
        _unreachableSince = -1.0;
    }

    BotIntent intent;
    intent.badTap = _plan.badTapThenUndo && !_badTapMade;
    intent.undo = _undoDue;
    intent.lose = _plan.loseThenContinue && !_lostOnPurpose;
    intent.autoCollect = _plan.autoCollectOnce && !_autoCollectUsed;
    intent.shuffle = _plan.shuffleOnce && !_shuffleUsed;
    intent.forced = _stuckSince >= 0.0 && Now() - _stuckSince > StuckBeforeForcing;
    if (_chaos && _chaos->UseBooster()) {
        switch (_chaos->Pick(3)) {
        case 0:
            intent.undo = !board.row.empty();
            break;
        case 1:
            intent.autoCollect = true;
            break;
        default:
            intent.shuffle = true;
            break;
        }
    }
    BotMove move = BotStrategy::Choose(board, intent);
    if (_model) {
        auto decided = _model->Decide(board, move, Now());
        if (!decided) {
            return; // still thinking
        }
        move = std::move(*decided);
    }
    if (move.kind == BotMove::Kind::Wait) {
        if (_stuckSince < 0.0) {
            _stuckSince = Now();
        }
        return;
    }
    _stuckSince = -1.0;
    if (move.kind == BotMove::Kind::TapItem) {
        const auto& [model, point] = targets.at(move.item);
        _screen.Tap(point);
        _lastTapFrame = _frame;
        _pendingTap = PendingTap{model, point, move.item,
                                 Service<Services::CollectService::ICollector>()->ReturnLastModelInQueue()};
        ++_record.taps;
        if (move.reason == "a bad tap on purpose") {
            _badTapMade = true;
            _undoDue = true;
        }
        if (intent.lose && board.freeCells == 1) {
            _lostOnPurpose = true;
        }
        return;
    }
    MakeMove(move);
}

void Bot::MakeMove(const BotMove& move) {
    switch (move.kind) {
    case BotMove::Kind::Undo:
        _undoDue = false;
        TapButton(UndoButton);
        break;
    case BotMove::Kind::AutoCollect:
        _autoCollectUsed = true;
        TapButton(AutoCollectButton);
        break;
    case BotMove::Kind::Shuffle:
        _shuffleUsed = true;
        TapButton(ShuffleButton);
        break;
    case BotMove::Kind::AddCell:
        TapButton(AddCellButton);
        return; // the extra cell is a window's answer, not a booster
    case BotMove::Kind::TapItem:
    case BotMove::Kind::Wait:
        return;
    }
    ++_record.boosters;
}

bool Bot::TapButton(std::string_view name) {
    Engine::GameObject* object = BotScreen::FindActive(name);
    const auto point = object ? BotScreen::ButtonPoint(*object) : std::nullopt;
    if (!point) {
        return false;
    }
    _screen.Tap(*point);
    // Boosters act over several frames (items fly back, the field is shuffled): the bot looks again after.
    _lastTapFrame = _frame + FramesAfterButton;
    return true;
}

// ----------------------------------------------------------------------------------------------------------
// Errands

// In a level: the pause once half of the first level's items are gone; the way to the lobby at the start of
// a later level while an errand waits there.
bool Bot::StartLevelErrand() {
    if (!CanPress(BotErrands::PauseButton)) {
        return false;
    }
    if (_levelsWon > 0 && _record.taps == 0 && LobbyErrandDue()) {
        StartErrand(BotErrands::GoToLobby([this] {
            // The level is left unplayed; it starts again from the lobby's play.
            _phase = Phase::WaitingForLevel;
            _phaseSince = Now();
            _leavingLevel = true;
        }));
        return true;
    }
    // Once a third of the level's items are gone: the restart brings them all back, and a new row.
    if (_restartDue && _levelsWon >= 2 && _levelItems > 0 && 3 * LiveItems() <= 2 * _levelItems) {
        _restartDue = false;
        StartErrand(BotErrands::PauseAndRestart([this] {
            ++_record.restarts;
            _tally.Count("restarted from the pause window");
            _phase = Phase::WaitingForLevel;
            _phaseSince = Now();
        }));
        return true;
    }
    if (_pauseDue && _levelItems > 0 && 2 * LiveItems() <= _levelItems) {
        _pauseDue = false;
        StartErrand(BotErrands::PauseAndResume([this] { return Now(); }, [this] { ++_record.pauses; }));
        return true;
    }
    return false;
}

// A button this lobby lacks gives its errand up; one shown is waited for until it can be pressed.
bool Bot::StartLobbyErrand() {
    if (_languageDue) {
        _languageDue = false;
        if (BotScreen::FindActive(BotErrands::SettingsButton)) {
            StartErrand(BotErrands::SwitchLanguage([this] { ++_languageSwitches; }));
            return true;
        }
    }
    if (!LobbyErrandDue()) {
        return false;
    }
    _purchaseDue = false;
    if (!BotScreen::FindActive(BotErrands::ShopButton)) {
        return false;
    }
    const auto* pack = PackDue();
    StartErrand(BotErrands::BuyBooster(*pack, [this] { ++_purchases; }));
    return true;
}

// The language once; the purchase once the coins pay for a pack.
bool Bot::LobbyErrandDue() const {
    return _languageDue || (_purchaseDue && PackDue());
}

void Bot::StartErrand(BotErrand errand) {
    _errand = std::move(errand);
    _errandSince = Now();
    _errandAwaits = _errand->Current()->button + " to be pressable";
}

// The errand's next press, in root's window or beneath the windows, once what it waits for has come.
void Bot::TakeErrandStep(const Engine::GameObject* root) {
    const BotErrandStep& step = *_errand->Current();
    std::string awaits = step.waitFor ? step.waitFor() : std::string();
    std::optional<Engine::Vector2> point;
    if (awaits.empty()) {
        if (step.find) {
            point = step.find(root);
        } else if (root) {
            point = BotScreen::PressablePoint(step.button, *root);
        } else if (Engine::GameObject* object = BotScreen::FindActive(step.button)) {
            point = BotScreen::ButtonPoint(*object);
        }
        if (!point) {
            awaits = step.button + " to be pressable" + (root ? " in the " + step.window : std::string());
        }
    }
    if (!point) {
        _errandAwaits = std::move(awaits);
        return;
    }
    if (step.beforePress) {
        step.beforePress();
    }
    _screen.Tap(*point);
    _lastTapFrame = _frame;
    const std::function<void()> after = step.afterPress;
    _errand->Advance();
    _errandSince = Now();
    if (const BotErrandStep* next = _errand->Current()) {
        _errandAwaits = "the " + next->window + " to be on top";
    } else {
        _errand.reset();
    }
    if (after) {
        after();
    }
}

// ----------------------------------------------------------------------------------------------------------
// The lobby and the map

// True while the bot is on its way to a level through the lobby or the map: each tap there leads on.
bool Bot::GoThroughHome() {
    if (_frame - _lastTapFrame < FramesAfterButton) {
        return Engine::SceneManager::GetActiveScene().Name() != "Game";
    }
    const std::string& scene = Engine::SceneManager::GetActiveScene().Name();
    const bool lobby = scene == "Lobby";
    if (!lobby && scene != "LevelMap") {
        return false;
    }
    Engine::GameObject* screen = BotScreen::FindActive(lobby ? "LobbyScene" : "LevelMap");
    if (!screen) {
        return false;
    }
    if (_home.Get() != screen) {
        _home = *screen;
        _homeSince = Now();
        _tally.Count(lobby ? "lobby shown" : "map shown");
    }
    _leavingLevel = false;
    if (Now() - _homeSince < HomeSettle) {
        return true;
    }
    return lobby ? GoThroughLobby() : GoThroughMap();
}

// The daily reward first while its widget says it is ready, then the errands due in the lobby, then the map
// once (when this build has one), then play.
bool Bot::GoThroughLobby() {
    Engine::GameObject* lobby = _home.Get();
    auto* daily = Service<Services::DailyRewardService::IDailyRewardService>();
    if (!_errand && daily && daily->IsReadyToClaim() && _dailyTappedIn.Get() != lobby &&
        CanPress(DailyRewardButton)) {
        _dailyTappedIn = *lobby;
        return TapButton(DailyRewardButton);
    }
    if (_errand || StartLobbyErrand()) {
        if (_errand && _errand->Current()->window.empty()) {
            TakeErrandStep(nullptr);
        }
        return true;
    }
    const bool hasMap = _app.GetResources().FindTemplate(Factory::MenuFactory::LevelMapPath) != nullptr;
    if (!_mapOpened && hasMap && CanPress(LevelMapButton)) {
        _mapOpened = true;
        return TapButton(LevelMapButton);
    }
    return TapButton(PlayButton);
}

// The current level's button, as the map shows it open, once the map has been scrolled away and back; the way
// back to the lobby otherwise.
bool Bot::GoThroughMap() {
    if (!_mapScrolled && _screen.CanScroll()) {
        return ScrollMap();
    }
    auto* progress = Progress();
    if (progress) {
        const std::string current = "LevelButton_" + std::to_string(progress->LastUncompletedLevel());
        if (CanPress(current)) {
            _tally.Count("current level tapped on the map");
            return TapButton(current);
        }
    }
    return TapButton(LobbyButton);
}

// A few notches up (or, at the top, down) and the same back: the map must move with the wheel.
bool Bot::ScrollMap() {
    static constexpr float Notches = 3.0F;
    auto* scroll = Engine::World::Current().FindObjectOfType<Engine::ScrollRect>();
    if (!scroll) {
        _mapScrolled = true;
        return true;
    }
    const Engine::Vector2 middle(static_cast<float>(Engine::Screen::Width()) / 2.0F,
                                 static_cast<float>(Engine::Screen::Height()) / 2.0F);
    const float position = scroll->VerticalNormalizedPosition();
    if (_mapScrollSign == 0.0F || (position == _mapScrollFrom && _mapScrollSign > 0.0F)) {
        _mapScrollSign = _mapScrollSign == 0.0F ? 1.0F : -1.0F;
        _mapScrollFrom = position;
        _screen.Scroll(middle, {0.0F, _mapScrollSign * Notches});
    } else if (position == _mapScrollFrom) {
        Fail("the level map did not move with the wheel (it stays at " + std::to_string(position) + ")");
        return true;
    } else {
        _screen.Scroll(middle, {0.0F, -_mapScrollSign * Notches});
        _mapScrolled = true;
        _tally.Count("map scrolled away and back");
    }
    _lastTapFrame = _frame;
    return true;
}

void Bot::LevelCleared() {
    _record.result = "won";
    _record.gameSeconds = Now() - _levelGameStart;
    _record.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - _levelWallStart).count();
    auto* logic = Service<Services::IGameLogic>();
    _record.timeLeft = logic->CurTimer();
    if (const auto* concrete = dynamic_cast<const Services::GameLogic*>(logic)) {
        _record.stars = concrete->CurrentStars();
    }
    ++_levelsWon;
    if (_model) {
        // A measured play is over at its cleared field; the table's last level has no next to wait for.
        FinishLevelLine();
        Finish();
        return;
    }
    auto* factory = Service<UIManagement::UIWindows::Factory::IWindowsFactory>();
    const bool hasWinWindow =
        factory &&
        factory->HasTemplate(
            UIManagement::UIWindows::WindowIdentity<UIManagement::GameWindows::WinLevelWindow>::FullName);
    if (_levelsWon < _levelsWanted) {
        // The line waits for the next level: the windows and adverts after the cleared field are this
        // level's.
        _linePending = true;
        if (!hasWinWindow) {
            Fail("level " + std::to_string(_record.level) +
                 " was cleared, but this build has no win window to go on from");
            return;
        }
        _phase = Phase::Cleared;
        _phaseSince = Now();
        return;
    }
    // The last level's win window is answered as every other's, so that the saved progress has the next level
    // current.
    if (!hasWinWindow) {
        _note =
            "level " + std::to_string(_record.level) + " ended without its win window: this build has none";
    }
    _hasWinWindow = hasWinWindow;
    _phase = Phase::Finishing;
    _phaseSince = Now();
}

// A measured play ends at its first fail window: how it would have gone on is another play.
void Bot::LevelLost() {
    auto* logic = Service<Services::IGameLogic>();
    _record.timeLeft = logic->CurTimer();
    _record.result = _record.timeLeft < 1.0F ? "lost: time ran out" : "lost: the row filled";
    _record.gameSeconds = Now() - _levelGameStart;
    _record.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - _levelWallStart).count();
    FinishLevelLine();
    Finish();
}

void Bot::UsePlayerModel(std::unique_ptr<BotPlayerModel> model) {
    _model = std::move(model);
    _pauseDue = false;
}

void Bot::FinishLevelLine() {
    _linePending = false;
    _records.push_back(_record);
    std::fprintf(_report, "%s\n", _record.Line().c_str());
    std::fflush(_report);
}

// ----------------------------------------------------------------------------------------------------------
// The end

void Bot::Fail(std::string reason) {
    if (_phase == Phase::Done) {
        return;
    }
    if (_linePending) {
        FinishLevelLine();
    }
    _failure = std::move(reason);
    // What was played up to the failure, for a caller that adds runs up.
    PrintSummary();
    _phase = Phase::Done;
    _stop();
}

void Bot::Finish() {
    PrintSummary();
    _phase = Phase::Done;
    _stop();
}

void Bot::Interrupted(std::string_view why) {
    if (_phase == Phase::Done) {
        return;
    }
    if (_linePending) {
        FinishLevelLine();
    }
    _note = "stopped in level " + std::to_string(_record.level) + " after " + std::to_string(_record.taps) +
            " taps: " + std::string(why);
    PrintSummary();
    _phase = Phase::Done;
}

void Bot::PrintSummary() const {
    int taps = 0;
    int boosters = 0;
    int windows = 0;
    int continues = 0;
    int restarts = 0;
    int pauses = 0;
    int newKinds = 0;
    double game = 0.0;
    double wall = 0.0;
    for (const BotLevelRecord& record : _records) {
        taps += record.taps;
        boosters += record.boosters;
        windows += record.windows;
        continues += record.continues;
        restarts += record.restarts;
        pauses += record.pauses;
        newKinds += record.newKinds ? 1 : 0;
        game += record.gameSeconds;
        wall += record.wallSeconds;
    }
    std::fprintf(
        _report,
        "bot: %d of %d levels won, %d taps, %d boosters, %d windows, %d continues, %d restarts, %d levels "
        "with new kinds, %d pauses, %d boosters bought, %d language switches; levels played %.1f s of game "
        "time in %.3f s (%.0fx)\n",
        _levelsWon, _levelsWanted, taps, boosters, windows, continues, restarts, newKinds, pauses, _purchases,
        _languageSwitches, game, wall, wall > 0.0 ? game / wall : 0.0);
    _tally.Print(_report, _records);
    if (!_log.Missing().empty()) {
        std::string missing;
        for (const std::string& piece : _log.Missing()) {
            missing += (missing.empty() ? "" : ", ") + piece;
        }
        std::fprintf(_report, "bot: this build lacks (the game logged and went on): %s\n", missing.c_str());
    }
    if (!_note.empty()) {
        std::fprintf(_report, "bot: %s\n", _note.c_str());
    }
    std::fflush(_report);
}

} // namespace Bot
