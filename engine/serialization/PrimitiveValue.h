#pragma once

#include "engine/serialization/NrbfFormat.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace Engine::Serialization {

// One primitive value as a stream records it. Integers keep their sign in int64/uint64; Char and
// Decimal keep their text (UTF-8 character, decimal digits); DateTime keeps its raw 64 bits
// (ticks and kind) and TimeSpan its ticks.
struct PrimitiveValue {
    PrimitiveType type = PrimitiveType::Null;
    std::variant<std::monostate, bool, std::int64_t, std::uint64_t, float, double, std::string> value;

    // The value as an int32 when it is an integer of any width that fits; nullopt otherwise.
    std::optional<std::int32_t> AsInt32() const;
};

} // namespace Engine::Serialization
