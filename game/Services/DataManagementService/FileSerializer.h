#pragma once

#include "engine/core/AtomicFile.h"
#include "game/Services/DataManagementService/DatabaseSchema.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

namespace Services::DataManagementService {

// Writes and reads one database object graph per file, in the stored binary format. A failure is raised to
// the caller with the path and the reason.
class FileSerializer {
public:
    // Replaces the file as a whole (the new content appears at once, never half written), or appends.
    template <class T>
    static void WriteToBinaryFile(const std::filesystem::path& filePath, const T& objectToWrite,
                                  bool append = false) {
        auto bytes = DatabaseSchema().Write(objectToWrite);
        if (!bytes) {
            throw std::runtime_error("Cannot serialise " + filePath.string() + ": " + bytes.error().message);
        }
        if (append) {
            Append(filePath, *bytes);
            return;
        }
        if (auto written = Engine::WriteFileAtomically(filePath, std::span<const std::byte>(*bytes));
            !written) {
            throw std::runtime_error(written.error());
        }
    }

    template <class T>
    static std::unique_ptr<T> ReadFromBinaryFile(const std::filesystem::path& filePath) {
        const auto bytes = Engine::ReadFile(filePath);
        if (!bytes) {
            throw std::runtime_error(bytes.error());
        }
        auto value = DatabaseSchema().Read<T>(*bytes);
        if (!value) {
            throw std::runtime_error(filePath.string() + ": " + value.error().message + " (at byte " +
                                     std::to_string(value.error().offset) + ")");
        }
        return std::make_unique<T>(std::move(*value));
    }

private:
    static void Append(const std::filesystem::path& filePath, const std::vector<std::byte>& bytes);
};

} // namespace Services::DataManagementService
