/*
 * Formats an error as one line, such as "offset 12: message".
 */
#include "engine/serialization/NrbfError.h"

namespace Engine::Serialization {

std::string NrbfError::ToString() const {
    return "offset " + std::to_string(offset) + ": " + message;
}

} // namespace Engine::Serialization
