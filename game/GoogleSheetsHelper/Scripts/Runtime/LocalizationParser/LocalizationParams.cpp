/*
 * Turns a row of cells into a key and its translation and logs the pair; a short row comes back as
 * an error naming the class.
 */
#include "game/GoogleSheetsHelper/Scripts/Runtime/LocalizationParser/LocalizationParams.h"

#include "engine/core/Log.h"

namespace GoogleSheetsHelper::Scripts::Runtime::LocalizationParser {

tl::expected<LocalizationParams, std::string>
LocalizationParams::SetValues(std::span<const std::string> args) {
    if (args.size() < 2) {
        std::string error = "Not enough items to create ";
        error += ClassName;
        return tl::unexpected(std::move(error));
    }
    // Values after the second are ignored, and empty ones pass.
    LocalizationParams params{args[0], args[1]};
    std::string line = params.key;
    line += ' ';
    line += params.translate;
    Engine::Debug::Log(line);
    return params;
}

} // namespace GoogleSheetsHelper::Scripts::Runtime::LocalizationParser
