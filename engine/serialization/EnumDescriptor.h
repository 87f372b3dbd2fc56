#pragma once

#include <string>

namespace Engine::Serialization {

// An enumeration with a 32-bit underlying type; the stream records each value as an object of
// this class with the single member value__.
struct EnumDescriptor {
    std::string fullName;
    std::string library;
};

} // namespace Engine::Serialization
