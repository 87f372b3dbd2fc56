// progress-seed DATABASE LEVEL UNDO HINT SHUFFLE: sets the current level and the three booster stocks of a
// saved progress, so that a window test can start the game on a later level with chosen counts.
#include "game/Services/DataManagementService/FileSerializer.h"
#include "game/Services/DataManagementService/UserContainers.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv) {
    using namespace Services::DataManagementService;
    if (argc != 6) {
        std::fprintf(stderr, "usage: progress-seed DATABASE LEVEL UNDO HINT SHUFFLE\n");
        return 2;
    }
    try {
        auto database = FileSerializer::ReadFromBinaryFile<UserDatabase>(argv[1]);
        auto* properties = database->GetContainer<PropertyDataContainer>();
        auto* boosters = database->GetContainer<BoosterDataContainer>();
        if (!properties || !boosters) {
            std::fprintf(stderr, "progress-seed: %s lacks its properties or boosters\n", argv[1]);
            return 1;
        }
        // SetData adds to a record's value.
        const auto set = [](auto& container, auto type, const char* text) {
            const int key = static_cast<int>(type);
            container.SetData(key, std::stoi(text) - container.GetData(key));
        };
        set(*properties, PropertyType::Level, argv[2]);
        set(*boosters, BoosterType::Undo, argv[3]);
        set(*boosters, BoosterType::Hint, argv[4]);
        set(*boosters, BoosterType::Shuffle, argv[5]);
        FileSerializer::WriteToBinaryFile(argv[1], *database);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "progress-seed: %s\n", error.what());
        return 1;
    }
    return 0;
}
