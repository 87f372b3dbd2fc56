#pragma once

#include "game/Bot/BotBoard.h"
#include "game/Bot/BotMove.h"

#include <cstdint>
#include <optional>
#include <random>

namespace Bot {

// A player who is not a machine, for measuring how hard a level is: each move takes a while to find, longer
// with more items in view and more kinds to tell apart, longer still when the move is the third of a pair
// that has to be found among the others; now and then a worse tap is made or a booster is thought of late.
// Everything it draws comes from the seed, so that a play can be repeated.
class BotPlayerModel {
public:
    // The parameters, in seconds of game time; design/README.md explains how they shape the figures.
    struct Parameters {
        double baseSeconds = 0.7;      // to see the row and tap, whatever the field holds
        double perItemSeconds = 0.035; // to look over each item free on the field
        double perKindSeconds = 0.1;   // to tell each kind still in play from the others
        double searchSeconds = 0.05;   // per field item for each one of the wanted kind: finding a given kind
        double spread = 0.3;           // log-normal spread of every thinking time
        double worsePickChance = 0.07; // a tap on another kind instead of the best one
        double forgetBoosterChance = 0.3; // a booster that would help is only seen after a while
        double forgetBoosterSeconds = 6.0;
    };

    explicit BotPlayerModel(std::uint32_t seed) : BotPlayerModel(seed, Parameters{}) {}
    BotPlayerModel(std::uint32_t seed, const Parameters& parameters);

    // What the player does now, given the strategy's move: nothing yet (still thinking), that move, or a
    // worse tap. A thinking time starts with the first call after the last move and ends once now has passed
    // it; the move made ends it.
    [[nodiscard]] std::optional<BotMove> Decide(const BotBoard& board, const BotMove& best, double now);

    // How long the player thinks before making this move on this board (the noise left out).
    [[nodiscard]] double ThinkingSeconds(const BotBoard& board, const BotMove& move) const;

private:
    [[nodiscard]] std::optional<BotMove> WorsePick(const BotBoard& board, const BotMove& best);
    [[nodiscard]] bool Chance(double probability);

    Parameters _parameters;
    std::mt19937 _random;
    // The move being thought over, and when the thinking ends.
    std::optional<BotMove> _planned;
    double _readyAt = 0.0;
};

} // namespace Bot
