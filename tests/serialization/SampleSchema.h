/*
 * Builds a small object graph with known values and describes its C++ types to a schema, so tests
 * can write, read and compare it. Register binds each struct member to its name in the stream, and
 * MakeStore fills the graph those bindings describe. Ownership runs down through unique_ptr from
 * Store to its boxes and from a Stage to its bonus. The writer tests compare this graph's output
 * byte for byte with a stored file, so a changed name, value or binding here can break them.
 */
#pragma once

// Small classes shaped like the game's databases: a root holding a list of containers of
// different classes, each with a list of records; records with enums, texts, lists and a nested
// object; a member inherited from a generic base and one backing a property.

#include "engine/serialization/Schema.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace Sample {

inline constexpr const char* kLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

enum class Kind : std::int32_t { Undo = 0, Hint = 1, Shuffle = 2 };

template <typename TEnum>
struct DataHelper {
    std::int32_t value = 0;
    TEnum type{};
};

struct Entry : DataHelper<Kind> {};

struct Stage {
    std::string levelId;
    std::int32_t itemsTypeCount = 0;
    std::vector<std::string> itemsId;
    std::vector<std::string> newItemsAfterLevel;
    float pigProbability = 0;
    std::vector<std::int32_t> goalValues;
    bool unlocked = false;
    std::unique_ptr<Entry> bonus;
};

// The virtual destructor lets Store delete boxes through unique_ptr<IBox>, and it makes the type
// polymorphic, which the dynamic_cast checks in ExpectSampleStore need.
struct IBox {
    virtual ~IBox() = default;
};

struct EntryBox : IBox {
    std::vector<Entry> Data;
};

struct StageBox : IBox {
    std::vector<Stage> Data;
};

struct Store {
    std::vector<std::unique_ptr<IBox>> dataContainers;
};

inline void Register(Engine::Serialization::Schema& schema) {
    schema.Enum<Kind>("Sample.Data.Kind", kLibrary);
    // Both members live in DataHelper<Kind>, so &Entry::value is a pointer to a member of the
    // base, though it is bound under Entry.
    schema.Class<Entry>("Sample.Data.Entry", kLibrary)
        .Bind(&Entry::value, "value")
        .Bind(&Entry::type, "type");
    // C# names the field behind an auto-property Unlocked "<Unlocked>k__BackingField", so the
    // stream name of unlocked differs from the C++ one.
    schema.Class<Stage>("Sample.Data.Stage", kLibrary)
        .Bind(&Stage::levelId, "levelId")
        .Bind(&Stage::itemsTypeCount, "itemsTypeCount")
        .Bind(&Stage::itemsId, "itemsId")
        .Bind(&Stage::newItemsAfterLevel, "newItemsAfterLevel")
        .Bind(&Stage::pigProbability, "pigProbability")
        .Bind(&Stage::goalValues, "goalValues")
        .Bind(&Stage::unlocked, "<Unlocked>k__BackingField")
        .Bind(&Stage::bonus, "bonus");
    schema.Abstract<IBox>("Sample.Data.IBox", kLibrary);
    schema.Class<EntryBox>("Sample.Data.EntryBox", kLibrary).Base<IBox>().Bind(&EntryBox::Data, "Data");
    schema.Class<StageBox>("Sample.Data.StageBox", kLibrary).Base<IBox>().Bind(&StageBox::Data, "Data");
    schema.Class<Store>("Sample.Data.Store", kLibrary).Bind(&Store::dataContainers, "dataContainers");
}

inline Entry MakeEntry(std::int32_t value, Kind type) {
    Entry entry;
    entry.value = value;
    entry.type = type;
    return entry;
}

// The graph of tests/fixtures/nrbf/sample_store.nrbf.
inline Store MakeStore() {
    auto entries = std::make_unique<EntryBox>();
    entries->Data = {MakeEntry(3, Kind::Hint), MakeEntry(100, Kind::Undo), MakeEntry(7, Kind::Shuffle)};
    auto stages = std::make_unique<StageBox>();
    Stage first;
    first.levelId = "1";
    first.itemsTypeCount = 3;
    first.itemsId = {"red", "blue", "red"};
    first.newItemsAfterLevel = {"blue"};
    first.pigProbability = 0.5f;
    first.goalValues = {10, 20};
    first.unlocked = true;
    first.bonus = std::make_unique<Entry>(MakeEntry(1, Kind::Shuffle));
    // The second stage leaves its lists empty, unlocked false and bonus null, which covers the
    // empty and null forms beside the filled first stage.
    Stage second;
    second.levelId = "2";
    second.itemsTypeCount = 2;
    second.pigProbability = 0.25f;
    // A Stage owns its bonus through unique_ptr and cannot be copied, so it has to be moved into
    // the list.
    stages->Data.push_back(std::move(first));
    stages->Data.push_back(std::move(second));
    Store store;
    store.dataContainers.push_back(std::move(entries));
    store.dataContainers.push_back(std::move(stages));
    return store;
}

// Binary mode keeps line endings untranslated. A file that cannot be opened gives an empty vector,
// not an error.
inline std::vector<std::byte> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> bytes(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) {
        bytes[i] = static_cast<std::byte>(chars[i]);
    }
    return bytes;
}

} // namespace Sample
