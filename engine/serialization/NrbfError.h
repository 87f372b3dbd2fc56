#pragma once

#include <cstddef>
#include <string>

namespace Engine::Serialization {

// What went wrong and where: `offset` is the byte position in the stream being read (or, for the
// writer, the number of bytes written when the problem was found).
struct NrbfError {
    std::string message;
    std::size_t offset = 0;

    std::string ToString() const;
};

} // namespace Engine::Serialization
