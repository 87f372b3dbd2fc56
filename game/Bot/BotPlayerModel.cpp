#include "game/Bot/BotPlayerModel.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Bot {

namespace {

bool IsBooster(BotMove::Kind kind) {
    return kind == BotMove::Kind::Undo || kind == BotMove::Kind::AutoCollect ||
           kind == BotMove::Kind::Shuffle || kind == BotMove::Kind::AddCell;
}

int FieldCount(const BotBoard& board, const std::string& kind) {
    const auto found = board.onField.find(kind);
    return found == board.onField.end() ? 0 : found->second;
}

bool Reachable(const BotBoard& board, const std::string& kind) {
    const auto found = board.reachable.find(kind);
    return found != board.reachable.end() && found->second > 0;
}

} // namespace

BotPlayerModel::BotPlayerModel(std::uint32_t seed, const Parameters& parameters)
    : _parameters(parameters), _random(seed) {}

std::optional<BotMove> BotPlayerModel::Decide(const BotBoard& board, const BotMove& best, double now) {
    // Waiting is no move to think over: the bot's own patience decides what comes of it.
    if (best.kind == BotMove::Kind::Wait) {
        _planned.reset();
        return best;
    }
    if (!_planned) {
        BotMove move = best;
        if (best.kind == BotMove::Kind::TapItem && Chance(_parameters.worsePickChance)) {
            move = WorsePick(board, best).value_or(best);
        }
        std::lognormal_distribution<double> noise(0.0, _parameters.spread);
        double seconds = ThinkingSeconds(board, move) * noise(_random);
        if (IsBooster(move.kind) && Chance(_parameters.forgetBoosterChance)) {
            seconds += _parameters.forgetBoosterSeconds;
        }
        _planned = std::move(move);
        _readyAt = now + seconds;
    }
    if (now < _readyAt) {
        return std::nullopt;
    }
    BotMove move = *std::exchange(_planned, std::nullopt);
    // The field moved while the player looked (items settle, a shuffle lands): what is gone from reach is
    // replaced by what the strategy sees now.
    const bool stillThere = move.kind != BotMove::Kind::TapItem || Reachable(board, move.item);
    return stillThere && (move.kind == best.kind || move.kind == BotMove::Kind::TapItem) ? move : best;
}

double BotPlayerModel::ThinkingSeconds(const BotBoard& board, const BotMove& move) const {
    int items = 0;
    std::set<std::string> kinds(board.row.begin(), board.row.end());
    for (const auto& [kind, count] : board.onField) {
        items += count;
        if (count > 0) {
            kinds.insert(kind);
        }
    }
    double seconds = _parameters.baseSeconds;
    if (move.kind != BotMove::Kind::TapItem) {
        return seconds;
    }
    seconds +=
        _parameters.perItemSeconds * items + _parameters.perKindSeconds * static_cast<double>(kinds.size());
    // A kind the row waits for has to be found: the fewer of it among the others, the longer it takes.
    if (board.InRow(move.item) > 0) {
        seconds += _parameters.searchSeconds * items / std::max(1, FieldCount(board, move.item));
    }
    return seconds;
}

// Another reachable kind, where the row has room to take it without being put at risk at once.
std::optional<BotMove> BotPlayerModel::WorsePick(const BotBoard& board, const BotMove& best) {
    if (board.freeCells < 3) {
        return std::nullopt;
    }
    std::vector<std::string> others;
    for (const auto& [kind, count] : board.reachable) {
        if (count > 0 && kind != best.item && board.InRow(kind) < 2) {
            others.push_back(kind);
        }
    }
    if (others.empty()) {
        return std::nullopt;
    }
    std::uniform_int_distribution<std::size_t> pick(0, others.size() - 1);
    return BotMove{BotMove::Kind::TapItem, others[pick(_random)], "a worse tap"};
}

bool BotPlayerModel::Chance(double probability) {
    return std::bernoulli_distribution(std::clamp(probability, 0.0, 1.0))(_random);
}

} // namespace Bot
