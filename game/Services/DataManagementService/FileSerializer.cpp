/*
 * Adds bytes to the end of a file in place, without the atomic replacement WriteToBinaryFile
 * otherwise uses.
 */
#include "game/Services/DataManagementService/FileSerializer.h"

namespace Services::DataManagementService {

void FileSerializer::Append(const std::filesystem::path& filePath, const std::vector<std::byte>& bytes) {
    std::ofstream out(filePath, std::ios::binary | std::ios::app);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Tested after close, which flushes the buffer, so a late write error is caught along with a
    // failed open.
    if (!out) {
        throw std::runtime_error("Cannot append to " + filePath.string());
    }
}

} // namespace Services::DataManagementService
