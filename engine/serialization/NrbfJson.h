#pragma once

#include "engine/serialization/NrbfNode.h"

#include <nlohmann/json.hpp>

namespace Engine::Serialization {

// A decoded stream as JSON, for reading by people:
// - an object is {"class", "library" (unless a system class), "members": {name: value}};
// - a List`1 is {"class", "items": [its first _size elements]};
// - a one-dimensional zero-based array is a JSON array, any other {"lengths", "lowerBounds", "items"};
// - primitives are JSON numbers and booleans; Char and Decimal are strings; DateTime and TimeSpan
//   are {"DateTime": raw 64 bits} and {"TimeSpan": ticks}; a non-finite float is "NaN", "Infinity"...
class NrbfJson {
public:
    static nlohmann::ordered_json ToJson(const NrbfNode& node);
};

} // namespace Engine::Serialization
