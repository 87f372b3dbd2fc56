// interop_peer: the game's side of the interop check. It writes and reads both databases with our
// serializer and prints them in the format Peer.cs prints, so the two programs' outputs compare as text.
//
//   interop_peer write-progress FILE | write-config FILE | write-config-distinct-strings FILE
//                | read-progress FILE | read-config FILE
//
// write-config-distinct-strings writes each string on its own, as .NET does for distinct instances of
// equal text; write-config writes equal strings once, as .NET does for one interned literal.
//
// The graphs written here are the ones Peer.cs builds; keep the two in step.

#include "game/GoogleSheets/GoogleSheetsSettings/ConfigRecords.h"
#include "game/Services/DataManagementService/ConfigContainers.h"
#include "game/Services/DataManagementService/DatabaseSchema.h"
#include "game/Services/DataManagementService/ProgressTypes.h"
#include "game/Services/DataManagementService/UserContainers.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Services::DataManagementService;
using namespace GoogleSheets::GoogleSheetsSettings;

// ================================================================================================
// The graphs: the same values as Peer.cs
// ================================================================================================

UserDatabase Progress() {
    // The order and values built here, like the order of the pushes at the end, reach both the
    // written file and the printed listing, so any change alters the comparison. Types and
    // statuses made from loop numbers depend on the enums' numeric values.
    UserDatabase db;
    // Starts from an empty list whatever the constructor put there, so the database holds exactly
    // the six containers pushed below.
    db.dataContainers.clear();

    auto boosters = std::make_unique<BoosterDataContainer>();
    boosters->Data = {{BoosterType::Hint, 5}, {BoosterType::Undo, 0}, {BoosterType::Shuffle, 12}};
    auto properties = std::make_unique<PropertyDataContainer>();
    properties->Data = {{PropertyType::Level, 8}, {PropertyType::Coins, 2375}, {PropertyType::PiggyBank, 40}};

    auto levels = std::make_unique<LevelMapDataContainer>();
    // Enough levels for a list whose unused tail is a run of more than 255 nulls.
    for (std::int32_t i = 0; i < 1030; ++i) {
        // Ids run from 1 to 1030 and stars cycle through 3, 0, 1, 2: i = 0 gives 3 % 4 = 3, and i
        // = 1 gives 8 % 4 = 0. A .NET List that doubles its capacity from 4 reaches 2048 for 1030
        // items, which leaves 1018 unused slots. That is too many for the null record whose count
        // is a single byte.
        levels->Data.emplace_back(i + 1, (5 * i + 3) % 4);
    }

    auto variables = std::make_unique<VariablesDataContainer>();
    // Drops any rows a new container starts with, so only the eight flags below are stored.
    variables->Data.clear();
    constexpr std::array Flags{false, true, false, true, true, false, true, true};
    for (std::size_t i = 0; i < Flags.size(); ++i) {
        // The position in Flags is also the type's number: the flag at index 3 is true and is
        // stored under the type with value 3. Reordering Flags therefore changes which variable
        // gets which value.
        variables->Data.emplace_back(Flags[i], static_cast<VariablesDataType>(i));
    }

    auto days = std::make_unique<DailyRewardDataContainer>();
    // Runs in parallel with Claims. The loop is bounded by States alone, so Claims needs at least
    // as many entries.
    constexpr std::array States{DailyRewardEnumState::Claimed, DailyRewardEnumState::Claimed,
                                DailyRewardEnumState::ReadyToClaim, DailyRewardEnumState::NotClaimed,
                                DailyRewardEnumState::NotClaimed};
    constexpr std::array Claims{2, 1, 0, 0, 3};
    for (std::size_t i = 0; i < States.size(); ++i) {
        // Day ids start at 1 while the arrays start at 0. The reference is used only within this
        // pass, because the next emplace_back may move the elements.
        DailyRewardData& day = days->Data.emplace_back(static_cast<std::int32_t>(i) + 1);
        day.claimCount = Claims[i];
        day.RewardEnumState = States[i];
    }

    auto achievements = std::make_unique<AchievementsDataContainer>();
    achievements->Data.clear();
    for (std::int32_t i = 0; i < 9; ++i) {
        // Types go in from 8 down to 0, so the list order differs from the enum order and a reader
        // that sorted the rows would be noticed. For i = 4 the row has type 4, value 43, goalIndex
        // 1, goalValue 125 and status 0.
        AchievementsData& record = achievements->Data.emplace_back(static_cast<AchievementsType>(8 - i));
        record.value = 10 * i + 3;
        record.goalIndex = i % 3;
        record.goalValue = 25 * (i + 1);
        record.status = static_cast<AchievementsStatus>(i % 4);
    }

    // Each local pointer is null after its move, so the containers have to be filled before this
    // point.
    db.dataContainers.push_back(std::move(boosters));
    db.dataContainers.push_back(std::move(properties));
    db.dataContainers.push_back(std::move(levels));
    db.dataContainers.push_back(std::move(variables));
    db.dataContainers.push_back(std::move(days));
    db.dataContainers.push_back(std::move(achievements));
    return db;
}

LevelParams Level(std::string id, std::int32_t typeCount, std::vector<std::string> items,
                  std::vector<std::string> added, float pig) {
    LevelParams level;
    level.levelId = std::move(id);
    level.itemsTypeCount = typeCount;
    level.itemsId = std::move(items);
    level.newItemsAfterLevel = std::move(added);
    level.pigProbability = pig;
    return level;
}

// Builds a reward row for either table. The key goes into `day` when the row type has such a
// member and into `id` otherwise, and the choice is made at compile time. It has to stay a
// template: the discarded branch names a member the type may lack, and only a dependent expression
// is allowed to do that.
template <class TParams>
TParams Reward(std::int32_t key, std::int32_t coins, std::vector<BoosterData> boosters) {
    TParams row;
    if constexpr (requires { row.day; }) {
        row.day = key;
    } else {
        row.id = key;
    }
    row.coins = coins;
    row.boostersRewards = std::move(boosters);
    return row;
}

// Goals and coins are independent lists and need not match in length: the last row in Config has
// five goals and one reward.
AchievementsParams Achievement(std::int32_t id, std::vector<std::int32_t> goals,
                               std::vector<std::int32_t> coins, AchievementsType type) {
    AchievementsParams row;
    row.id = id;
    row.goalValues = std::move(goals);
    row.coinRewards = std::move(coins);
    row.achievementsType = type;
    return row;
}

// Item names repeat across the rows on purpose. Each is a separate std::string here, so whether
// equal text is written once or several times is decided by the WriterOptions given to Write, not
// by this graph.
ConfigDatabase Config() {
    ConfigDatabase db;
    // Day 2 has no boosters, which puts an empty list between two filled ones.
    db.dataContainers.push_back(std::make_unique<DailyRewardContainer>(std::vector{
        Reward<DailyRewardParams>(1, 50, {{BoosterType::Hint, 1}}),
        Reward<DailyRewardParams>(2, 0, {}),
        Reward<DailyRewardParams>(3, 150, {{BoosterType::Undo, 2}, {BoosterType::Shuffle, 1}}),
    }));
    // The Cyrillic name takes more bytes than characters in UTF-8 (8 for 4), so a length counted
    // in characters would show up as a difference. 0.1F has no exact binary form, which makes it a
    // useful check on how floats are carried.
    db.dataContainers.push_back(std::make_unique<LevelDataContainer>(std::vector{
        Level("1", 3, {"cube", "ball", "cone"}, {"cube", "ball", "cone"}, 0.0F),
        Level("2", 4, {"cube", "ball", "cone", "ёлка"}, {"ёлка"}, 0.25F),
        Level("3", 5, {"cube", "ball", "cone", "ёлка", "star"}, {}, 0.1F),
    }));
    // Uses the same row type as the container above, with level ids that repeat, so the two are
    // told apart by container class alone. Level 2 has all its lists empty.
    db.dataContainers.push_back(std::make_unique<LevelBranchBDataContainer>(std::vector{
        Level("1", 2, {"ball", "star"}, {}, 1.0F),
        Level("2", 0, {}, {}, 0.75F),
    }));
    // Covers a row with two empty lists and a negative coin reward, so signed values are exercised
    // too.
    db.dataContainers.push_back(std::make_unique<AchievementsContainer>(std::vector{
        Achievement(0, {10, 50, 100}, {5, 10, 20}, AchievementsType::CollectItems),
        Achievement(1, {}, {}, AchievementsType::PassLevels),
        Achievement(8, {1, 2, 3, 4, 5}, {-7}, AchievementsType::CollectItemBall),
    }));
    db.dataContainers.push_back(std::make_unique<StarsRewardContainer>(std::vector{
        Reward<StarsRewardParams>(1, 10, {{BoosterType::Hint, 1}}),
        Reward<StarsRewardParams>(2, 25, {}),
    }));
    return db;
}

// ================================================================================================
// Printing: the format of Peer.cs, line for line
// ================================================================================================

// An enum as C# prints it: the member's name, or the number when no member has that value.
template <class E>
std::string Name(E value) {
    // An empty name from ToString means that the value has no member, and the number is printed in
    // its place. Without this fallback such a value would leave a blank in the listing.
    const std::string_view name = ToString(value);
    return name.empty() ? std::to_string(static_cast<std::int32_t>(value)) : std::string(name);
}

// A float as its bit pattern: exact, and free of either side's decimal formatting.
std::string Bits(float value) {
    // Eleven characters hold "0x", eight hex digits and the terminating zero. 0.25F, for example,
    // prints as 0x3E800000.
    std::array<char, 11> text{};
    std::snprintf(text.data(), text.size(), "0x%08X", std::bit_cast<std::uint32_t>(value));
    return text.data();
}

// Puts the comma before each item except the first, so an empty list gives [] and no list ends in
// a comma.
template <class T, class F>
std::string Join(const std::vector<T>& values, F format) {
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i != 0) {
            text += ',';
        }
        text += format(values[i]);
    }
    return text + "]";
}

// The quotes keep a list with one empty string, [""], distinct from an empty list, [].
std::string Strings(const std::vector<std::string>& values) {
    return Join(values, [](const std::string& v) { return "\"" + v + "\""; });
}
std::string Ints(const std::vector<std::int32_t>& values) {
    return Join(values, [](std::int32_t v) { return std::to_string(v); });
}
// Day 3 of Config prints as [Undo:2,Shuffle:1].
std::string Boosters(const std::vector<BoosterData>& values) {
    return Join(values, [](const BoosterData& v) { return Name(v.type) + ":" + std::to_string(v.value); });
}

// Shared by both level containers. The caller prints the heading first, since the rows alone don't
// say which container they came from.
void PrintLevels(std::ostream& out, const std::vector<LevelParams>& rows) {
    for (const LevelParams& r : rows) {
        out << "  LevelParams levelId=\"" << r.levelId << "\" itemsTypeCount=" << r.itemsTypeCount
            << " itemsId=" << Strings(r.itemsId) << " newItemsAfterLevel=" << Strings(r.newItemsAfterLevel)
            << " pigProbability=" << Bits(r.pigProbability) << "\n";
    }
}

void PrintProgress(std::ostream& out, const UserDatabase& db) {
    out << "UserDatabase containers=" << db.dataContainers.size() << "\n";
    // Finds each container's class by trying the casts in turn. A cast also succeeds for a derived
    // class, so a class that derives from one tested here has to be tested before it. A null entry
    // fails every cast and ends in the last branch.
    for (const auto& c : db.dataContainers) {
        if (const auto* b = dynamic_cast<const BoosterDataContainer*>(c.get())) {
            out << "BoosterDataContainer\n";
            for (const auto& r : b->Data) {
                // Value comes before type here, although the initialisers in Progress give the
                // type first. The text is compared as it stands, so field order and spacing
                // matter.
                out << "  BoosterData value=" << r.value << " type=" << Name(r.type) << "\n";
            }
        } else if (const auto* p = dynamic_cast<const PropertyDataContainer*>(c.get())) {
            out << "PropertyDataContainer\n";
            for (const auto& r : p->Data) {
                out << "  PropertyData value=" << r.value << " type=" << Name(r.type) << "\n";
            }
        } else if (const auto* l = dynamic_cast<const LevelMapDataContainer*>(c.get())) {
            out << "LevelMapDataContainer\n";
            for (const auto& r : l->Data) {
                out << "  LevelMapData levelID=" << r.levelID << " starsCount=" << r.starsCount << "\n";
            }
        } else if (const auto* v = dynamic_cast<const VariablesDataContainer*>(c.get())) {
            out << "VariablesDataContainer\n";
            for (const auto& r : v->Data) {
                // Spelled out because a stream prints a bool as 1 or 0 by default.
                out << "  VariablesData value=" << (r.value ? "true" : "false") << " type=" << Name(r.type)
                    << "\n";
            }
        } else if (const auto* d = dynamic_cast<const DailyRewardDataContainer*>(c.get())) {
            out << "DailyRewardDataContainer\n";
            for (const auto& r : d->Data) {
                out << "  DailyRewardData DayID=" << r.DayID << " claimCount=" << r.claimCount
                    << " RewardEnumState=" << Name(r.RewardEnumState) << "\n";
            }
        } else if (const auto* a = dynamic_cast<const AchievementsDataContainer*>(c.get())) {
            out << "AchievementsDataContainer\n";
            for (const auto& r : a->Data) {
                out << "  AchievementsData value=" << r.value << " goalIndex=" << r.goalIndex
                    << " goalValue=" << r.goalValue << " type=" << Name(r.type)
                    << " status=" << Name(r.status) << "\n";
            }
        } else {
            // Reading goes on after an unrecognised container, so the containers behind it are
            // still listed and the heading's count still matches the number of sections.
            out << "(unknown container)\n";
        }
    }
}

void PrintConfig(std::ostream& out, const ConfigDatabase& db) {
    out << "ConfigDatabase containers=" << db.dataContainers.size() << "\n";
    // Works like the loop in PrintProgress: the first matching cast picks the heading and the row
    // format.
    for (const auto& c : db.dataContainers) {
        if (const auto* d = dynamic_cast<const DailyRewardContainer*>(c.get())) {
            out << "DailyRewardContainer\n";
            for (const auto& r : d->Data) {
                out << "  DailyRewardParams day=" << r.day << " coins=" << r.coins
                    << " boostersRewards=" << Boosters(r.boostersRewards) << "\n";
            }
        } else if (const auto* l = dynamic_cast<const LevelDataContainer*>(c.get())) {
            out << "LevelDataContainer\n";
            PrintLevels(out, l->Data);
        } else if (const auto* lb = dynamic_cast<const LevelBranchBDataContainer*>(c.get())) {
            out << "LevelBranchBDataContainer\n";
            PrintLevels(out, lb->Data);
        } else if (const auto* a = dynamic_cast<const AchievementsContainer*>(c.get())) {
            out << "AchievementsContainer\n";
            for (const auto& r : a->Data) {
                out << "  AchievementsParams id=" << r.id << " goalValues=" << Ints(r.goalValues)
                    << " coinRewards=" << Ints(r.coinRewards)
                    << " achievementsType=" << Name(r.achievementsType) << "\n";
            }
        } else if (const auto* s = dynamic_cast<const StarsRewardContainer*>(c.get())) {
            out << "StarsRewardContainer\n";
            for (const auto& r : s->Data) {
                out << "  StarsRewardParams id=" << r.id << " coins=" << r.coins
                    << " boostersRewards=" << Boosters(r.boostersRewards) << "\n";
            }
        } else {
            out << "(unknown container)\n";
        }
    }
}

// ================================================================================================
// Files and commands
// ================================================================================================

std::optional<std::vector<std::byte>> Load(const std::string& path) {
    // Binary mode keeps the bytes as they are; text mode on Windows would translate line endings.
    // A file that opens but is empty yields an empty vector, not nullopt, and is left for the
    // deserializer to judge.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> bytes(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) {
        bytes[i] = static_cast<std::byte>(chars[i]);
    }
    return bytes;
}

// Serializes the whole database in memory before opening the file, so a serialization error leaves
// an existing file untouched. Returns the process exit code: 0 when done, 1 on failure.
template <class TDatabase>
int Write(const std::string& path, const TDatabase& db, Engine::Serialization::WriterOptions options = {}) {
    const auto bytes = DatabaseSchema().Write(db, options);
    if (!bytes) {
        std::cerr << "interop_peer: writing: " << bytes.error().ToString() << "\n";
        return 1;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    // Output is buffered, so a full disk may show only at the flush. A failed open is caught here
    // as well, because the stream stays in its failed state through the write.
    if (!out.flush()) {
        std::cerr << "interop_peer: " << path << ": cannot write the file\n";
        return 1;
    }
    return 0;
}

// Loads, deserializes and prints, stopping with exit code 1 at the first step that fails.
// TDatabase can't be deduced from the arguments, so callers name it and pass the matching print
// function.
template <class TDatabase, class Print>
int Read(const std::string& path, Print print) {
    const auto bytes = Load(path);
    if (!bytes) {
        std::cerr << "interop_peer: " << path << ": cannot read the file\n";
        return 1;
    }
    const auto db = DatabaseSchema().Read<TDatabase>(*bytes);
    if (!db) {
        std::cerr << "interop_peer: " << path << ": " << db.error().ToString() << "\n";
        return 1;
    }
    // Printed whole at the end, so a failure never leaves half a listing that might compare equal.
    std::ostringstream text;
    print(text, *db);
    std::cout << text.str();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Exit code 2 marks a wrong call, here and for an unknown command, while 1 means that a valid
    // command failed.
    if (argc != 3) {
        std::cerr
            << "usage: interop_peer "
               "write-progress|write-config|write-config-distinct-strings|read-progress|read-config FILE\n";
        return 2;
    }
    const std::string command = argv[1];
    const std::string path = argv[2];
    if (command == "write-progress") {
        return Write(path, Progress());
    }
    if (command == "write-config") {
        return Write(path, Config());
    }
    if (command == "write-config-distinct-strings") {
        // Only the reuse of strings differs from write-config; the graph is the same, so reading
        // either file should print the same listing.
        return Write(path, Config(), {Engine::Serialization::StringReuse::Never});
    }
    if (command == "read-progress") {
        return Read<UserDatabase>(path, PrintProgress);
    }
    if (command == "read-config") {
        return Read<ConfigDatabase>(path, PrintConfig);
    }
    std::cerr << "interop_peer: unknown command " << command << "\n";
    return 2;
}
