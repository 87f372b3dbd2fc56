#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Bot/BotChaos.h"
#include "game/Bot/BotErrand.h"
#include "game/Bot/BotInvariants.h"
#include "game/Bot/BotLevelPlan.h"
#include "game/Bot/BotLevelRecord.h"
#include "game/Bot/BotLogWatch.h"
#include "game/Bot/BotPlayerModel.h"
#include "game/Bot/BotScreen.h"
#include "game/Bot/BotStrategy.h"
#include "game/Bot/BotTally.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Engine {
class App;
class GameObject;
} // namespace Engine
namespace GameLogic {
class Model;
}

namespace Bot {

// Plays the game through real taps until it has won the number of levels asked for: every frame it looks at
// the screen, answers the window or advert on top, and otherwise makes the strategy's move in the level, as
// a tap on an item's screen point or on a HUD button. Once in a run it also pauses a level and resumes it,
// and, from the lobby (which it reaches through the pause window when the run began in a level), switches
// the language and back and buys a booster once it has the coins. It prints a line per level and a summary,
// and stops the game with a one-line reason at the first thing it does not expect: an item it cannot reach,
// a tap that takes nothing or another item, a level that does not end, a window it cannot answer, an errand
// whose press does not change what it should, an error in the log.
class Bot {
public:
    // How long the bot waits, in seconds of the game's unscaled time, before it calls a wait a failure.
    static constexpr double LevelStartLimit = 60.0;
    static constexpr double LevelLimit = 400.0;
    static constexpr double WindowLimit = 30.0;
    static constexpr double WindowSettle = 4.0;
    static constexpr double UnreachableLimit = 5.0;
    static constexpr double StuckBeforeForcing = 1.0;
    // How long the bot looks at the lobby or the map before it taps there.
    static constexpr double HomeSettle = 1.0;

    // When done, the bot ends the game (stop replaces that, for a caller that goes on with the game).
    // Frames from one tap to the next at the least: a tap is down for one frame and up in the next.
    static constexpr std::int64_t FastestPace = 2;

    // With a soak seed the bot plays as the soak's player (BotChaos) and closes the game now and then, which
    // is then its end.
    Bot(Engine::App& app, BotScreen screen, int levels, std::FILE* report = stdout,
        std::function<void()> stop = {}, std::int64_t framesBetweenTaps = FastestPace,
        std::optional<std::uint32_t> soakSeed = std::nullopt);

    [[nodiscard]] bool Finished() const { return _phase == Phase::Done; }
    // 0 after the levels asked for were won; 1 after a failure, with its reason.
    [[nodiscard]] int ExitCode() const { return _failure ? 1 : 0; }
    [[nodiscard]] const std::optional<std::string>& Failure() const { return _failure; }
    [[nodiscard]] const std::vector<BotLevelRecord>& Levels() const { return _records; }
    // The errands of the lobby done in this run.
    [[nodiscard]] int LanguageSwitches() const { return _languageSwitches; }
    [[nodiscard]] int Purchases() const { return _purchases; }
    [[nodiscard]] const BotTally& Tally() const { return _tally; }
    // The game was ended by the command line's own limit (--frames, a screenshot) before the bot was done:
    // the summary of what it played, with a note.
    void Interrupted(std::string_view why);
    // Plays as the model's player instead of at once and perfectly, for measuring a level: nothing on
    // purpose, no pause, and the run ends at the level's end, won or lost (a fail window ends it).
    void UsePlayerModel(std::unique_ptr<BotPlayerModel> model);

private:
    enum class Phase { WaitingForLevel, Settling, Playing, Cleared, Finishing, Done };

    // A tap made, checked in the next frame, when the game has taken it.
    struct PendingTap {
        Engine::Ref<GameLogic::Model> target;
        Engine::Vector2 point;
        std::string kind;
        // The row's newest item before the tap: another one after it was taken by the tap.
        Engine::Ref<GameLogic::Model> lastBefore;
    };

    using Targets = std::map<std::string, std::pair<Engine::Ref<GameLogic::Model>, Engine::Vector2>>;

    void OnFrame();
    void ChaosFrame();
    void QuitOnPurpose();
    bool CheckInvariants();
    bool AnswerOverlay();
    void OverlayOpened(Engine::GameObject& root, std::string_view name);
    bool AnswerWindow(Engine::GameObject& root, std::string_view name);
    std::set<std::string, std::less<>> TakenIn(const Engine::GameObject& root);
    void RememberTaken(Engine::GameObject& root);
    void CheckTap();
    void WatchLevel();
    void StartLevel();
    void PlayTurn();
    void MakeMove(const BotMove& move);
    bool TapButton(std::string_view name);
    bool StartLevelErrand();
    bool StartLobbyErrand();
    [[nodiscard]] bool LobbyErrandDue() const;
    void StartErrand(BotErrand errand);
    void TakeErrandStep(const Engine::GameObject* root);
    bool GoThroughHome();
    bool GoThroughLobby();
    bool GoThroughMap();
    bool ScrollMap();
    void LevelCleared();
    void LevelLost();
    void FinishLevelLine();

    [[nodiscard]] Targets ReachableItems(BotBoard& board) const;
    [[nodiscard]] bool FieldAtRest() const;
    [[nodiscard]] bool FieldCalmForTap();
    [[nodiscard]] bool RowSettled() const;
    [[nodiscard]] int LiveItems() const;
    [[nodiscard]] bool CanPress(std::string_view button) const;
    [[nodiscard]] bool LastLevelEnded() const;
    [[nodiscard]] double Now() const;

    void Fail(std::string reason);
    void Finish();
    void PrintSummary() const;

    Engine::App& _app;
    BotScreen _screen;
    int _levelsWanted;
    std::FILE* _report;
    std::function<void()> _stop;
    std::int64_t _framesBetweenTaps;
    std::unique_ptr<BotPlayerModel> _model;
    BotLogWatch _log;
    BotInvariants _invariants;
    BotTally _tally;
    Engine::Subscription _frameHook;
    Engine::Subscription _levelCompleted;

    Phase _phase = Phase::WaitingForLevel;
    double _phaseSince = 0.0;
    std::optional<PendingTap> _pendingTap;
    std::int64_t _lastTapFrame = -100;
    std::int64_t _frame = 0;

    // The level being played.
    BotLevelRecord _record;
    BotLevelPlan _plan;
    std::vector<BotLevelRecord> _records;
    bool _badTapMade = false;
    bool _undoDue = false;
    bool _lostOnPurpose = false;
    bool _autoCollectUsed = false;
    bool _shuffleUsed = false;
    bool _completionRecorded = false;
    bool _hasWinWindow = false;
    bool _linePending = false;
    int _itemCount = 0;
    double _itemCountSince = 0.0;
    double _stuckSince = -1.0;
    double _unreachableSince = -1.0;
    double _stirringSince = -1.0;

    // The window or advert being answered, and the buttons already taken in it.
    Engine::Ref<Engine::GameObject> _overlay;
    double _overlaySince = 0.0;
    std::set<std::string, std::less<>> _taken;
    std::vector<std::pair<Engine::Ref<Engine::GameObject>, std::set<std::string, std::less<>>>>
        _takenByWindow;

    // The way from the lobby to a level: the daily reward widget tapped once per lobby shown while its
    // reward is ready, the map opened once in the run.
    Engine::Ref<Engine::GameObject> _dailyTappedIn;
    bool _mapOpened = false;
    // The errand under way, since when its last press was made, and what it waits for now.
    std::optional<BotErrand> _errand;
    double _errandSince = 0.0;
    std::string _errandAwaits;
    // Each errand once in a run; the lobby's are given up where this build lacks their button.
    bool _pauseDue = true;
    bool _languageDue = true;
    bool _purchaseDue = true;
    int _languageSwitches = 0;
    int _purchases = 0;
    // The items the level started with.
    int _levelItems = 0;
    // The level's pause window has been left for the lobby, whose scene is still loading.
    bool _leavingLevel = false;

    // The map is scrolled away from the current level and back before its button is tapped: the direction
    // turned (0 before the first turn), where it stood before, and whether it is back.
    float _mapScrollSign = 0.0F;
    float _mapScrollFrom = 0.0F;
    bool _mapScrolled = false;
    // The pause window's restart, once in a run from the third level on (and, in a soak, where chosen).
    bool _restartDue = true;
    // Answers that are taken once in a run (the doubled daily reward), and the windows counted.
    std::set<std::string, std::less<>> _takenInRun;
    std::vector<Engine::Ref<Engine::GameObject>> _countedWindows;

    // The soak's player, what it means to do in this level, and the frame it gives the focus back.
    std::optional<BotChaos> _chaos;
    BotChaos::LevelMischief _mischief;
    std::int64_t _focusBackFrame = -1;

    // The lobby or map shown, and since when: the windows they open on entry come first.
    Engine::Ref<Engine::GameObject> _home;
    double _homeSince = 0.0;

    int _levelsWon = 0;
    std::chrono::steady_clock::time_point _levelWallStart;
    double _levelGameStart = 0.0;
    std::optional<std::string> _failure;
    std::string _note;
};

} // namespace Bot
