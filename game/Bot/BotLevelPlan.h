#pragma once

namespace Bot {

// What the bot does on purpose in a level besides winning it: in one level of five a bad tap that it then
// undoes, in one level of ten a loss (the row filled) that it then continues. Undo comes with level 5, so
// the bad taps fall on 5, 10, 15...; the losses on 7, 17, 27..., levels of four kinds and more (three kinds
// cannot fill seven cells without a triple). Auto-collect (from level 10) and shuffle (from level 15) are used
// whenever the bot is stuck, and besides once on purpose in levels 12, 22... and 18, 28..., so that a run
// shows each of them at work.
struct BotLevelPlan {
    bool badTapThenUndo = false;
    bool loseThenContinue = false;
    bool autoCollectOnce = false;
    bool shuffleOnce = false;

    [[nodiscard]] static BotLevelPlan ForLevel(int level) {
        return {level % 5 == 0, level % 10 == 7, level % 10 == 2, level % 10 == 8};
    }
};

} // namespace Bot
