#pragma once

namespace Bot {

// What the bot does on purpose in a level besides winning it: in one level of five a bad tap that it then
// undoes, in one level of ten a loss (the row filled) that it then continues. Undo comes with level 5, so
// the bad taps fall on 5, 10, 15...; the losses on 7, 17, 27..., levels of four kinds and more (three kinds
// cannot fill seven cells without a triple).
struct BotLevelPlan {
    bool badTapThenUndo = false;
    bool loseThenContinue = false;

    [[nodiscard]] static BotLevelPlan ForLevel(int level) { return {level % 5 == 0, level % 10 == 7}; }
};

} // namespace Bot
