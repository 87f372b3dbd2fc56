#include "game/Bot/BotStrategy.h"

#include <tuple>

namespace Bot {

namespace {

BotMove Tap(std::string kind, std::string reason) {
    return {BotMove::Kind::TapItem, std::move(kind), std::move(reason)};
}

BotMove Use(BotMove::Kind kind, std::string reason) {
    return {kind, {}, std::move(reason)};
}

int Count(const std::map<std::string, int>& counts, const std::string& kind) {
    const auto found = counts.find(kind);
    return found == counts.end() ? 0 : found->second;
}

} // namespace

BotMove BotStrategy::Choose(const BotBoard& board, const BotIntent& intent) {
    if (intent.undo && board.canUndo) {
        return Use(BotMove::Kind::Undo, "take back the bad tap");
    }
    // Also on the way to a loss on purpose: the extra cell makes the row longer, and the loss later.
    if (board.freeCells == 1 && board.canAddCell && !Triple(board)) {
        return Use(BotMove::Kind::AddCell, "the row is one short");
    }
    if (intent.autoCollect && board.canAutoCollect && !board.row.empty()) {
        return Use(BotMove::Kind::AutoCollect, "auto-collect on purpose");
    }
    if (intent.shuffle && board.canShuffle && !board.onField.empty()) {
        return Use(BotMove::Kind::Shuffle, "shuffle on purpose");
    }
    if (intent.lose) {
        if (auto kind = FillingTap(board)) {
            return Tap(std::move(*kind), "fill the row on purpose");
        }
    }
    if (intent.badTap && board.canUndo && board.freeCells >= 3) {
        if (auto kind = BadTap(board)) {
            return Tap(std::move(*kind), "a bad tap on purpose");
        }
    }
    if (auto kind = Triple(board)) {
        return Tap(std::move(*kind), "complete a triple");
    }
    if (auto kind = BestTap(board, true)) {
        return Tap(std::move(*kind),
                   board.InRow(*kind) > 0 ? "pair with the row" : "most common on the field");
    }
    if (!board.row.empty() && board.canAutoCollect) {
        return Use(BotMove::Kind::AutoCollect, "stuck");
    }
    if (!board.onField.empty() && board.canShuffle) {
        return Use(BotMove::Kind::Shuffle, "stuck");
    }
    if (!board.row.empty() && board.canUndo) {
        return Use(BotMove::Kind::Undo, "stuck");
    }
    if (intent.forced) {
        if (auto kind = BestTap(board, false)) {
            return Tap(std::move(*kind), "no safe tap left");
        }
    }
    return {BotMove::Kind::Wait, {}, "no safe tap"};
}

std::optional<std::string> BotStrategy::Triple(const BotBoard& board) {
    for (const auto& [kind, count] : board.reachable) {
        if (count > 0 && board.InRow(kind) == 2) {
            return kind;
        }
    }
    return std::nullopt;
}

// Kinds already in the row first (each tap of them shortens the row's work), then the most common on the
// field, then by name, so that a run is reproducible.
std::optional<std::string> BotStrategy::BestTap(const BotBoard& board, bool safeOnly) {
    std::optional<std::string> best;
    auto rank = [&board](const std::string& kind) {
        return std::make_tuple(board.InRow(kind), Count(board.onField, kind));
    };
    for (const auto& [kind, count] : board.reachable) {
        if (count <= 0 || board.InRow(kind) >= 2 || (safeOnly && !IsSafe(board, kind))) {
            continue;
        }
        if (!best || rank(kind) > rank(*best)) {
            best = kind;
        }
    }
    return best;
}

// A tap that does not complete a triple needs a free cell after it, and with only one free cell left after
// it, a triple the next tap can complete.
bool BotStrategy::IsSafe(const BotBoard& board, const std::string& kind) {
    if (board.freeCells >= 3) {
        return true;
    }
    return board.freeCells == 2 && board.InRow(kind) == 1 && Count(board.reachable, kind) >= 2;
}

// A kind the row does not hold, when the row has a better move: a pair or a triple to make.
std::optional<std::string> BotStrategy::BadTap(const BotBoard& board) {
    const auto better = BestTap(board, true);
    if (!Triple(board) && (!better || board.InRow(*better) == 0)) {
        return std::nullopt;
    }
    for (const auto& [kind, count] : board.reachable) {
        if (count > 0 && board.InRow(kind) == 0) {
            return kind;
        }
    }
    return std::nullopt;
}

// Any kind that does not make a triple, new kinds first, so that the row fills without a match.
std::optional<std::string> BotStrategy::FillingTap(const BotBoard& board) {
    std::optional<std::string> best;
    for (const auto& [kind, count] : board.reachable) {
        if (count <= 0 || board.InRow(kind) >= 2) {
            continue;
        }
        if (!best || board.InRow(kind) < board.InRow(*best)) {
            best = kind;
        }
    }
    return best;
}

} // namespace Bot
