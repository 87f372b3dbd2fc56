#pragma once

#include "engine/core/Ref.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace GameLogic {
class Model;
}

namespace Bot {

// What must hold in every frame of the game, whatever the player does: the row never holds more items than
// it has open cells; every item of the level is on the field, in a cell of the row, or removed by a match,
// none lost and none in two places; the coins never go below zero; and every save of the progress reads back
// through the game's own reader. The bot checks them once a frame; the first broken one is its failure.
class BotInvariants {
public:
    // The invariants by the names the failure gives them.
    static constexpr const char* Row = "row within its open cells";
    static constexpr const char* Items = "every item on the field, in a cell or removed";
    static constexpr const char* Coins = "coins never negative";
    static constexpr const char* Save = "saved progress readable";

    // The progress file to read back after each save: the game's own, in its data folder.
    explicit BotInvariants(std::filesystem::path saveFile);

    // The first invariant broken now, as "NAME: what was seen"; nothing while all hold.
    [[nodiscard]] std::optional<std::string> Check();

    // The save file of the game's progress in its data folder.
    [[nodiscard]] static std::filesystem::path GameSaveFile();

private:
    // Where an item was seen last.
    enum class Place : std::uint8_t { Field, Shown, Row };
    struct Seen {
        Engine::Ref<GameLogic::Model> model;
        const GameLogic::Model* identity;
        Place place;
    };
    // What the save file looked like when last read back: a new save replaces it whole.
    struct FileStamp {
        std::filesystem::file_time_type written{};
        std::uintmax_t size = 0;
        friend bool operator==(const FileStamp&, const FileStamp&) = default;
    };

    [[nodiscard]] static std::optional<std::string> CheckRow();
    [[nodiscard]] std::optional<std::string> CheckItems();
    [[nodiscard]] static std::optional<std::string> CheckCoins();
    [[nodiscard]] std::optional<std::string> CheckSave();

    std::filesystem::path _saveFile;
    std::optional<FileStamp> _lastSave;
    std::vector<Seen> _seen;
};

} // namespace Bot
