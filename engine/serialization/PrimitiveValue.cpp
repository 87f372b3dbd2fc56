/*
 * Narrows a stored primitive to int32 by range-checking whichever 64-bit alternative the variant
 * holds.
 */
#include "engine/serialization/PrimitiveValue.h"

#include <limits>

namespace Engine::Serialization {

std::optional<std::int32_t> PrimitiveValue::AsInt32() const {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // Ticks and raw date bits are integers too; without this test a TimeSpan of 5 ticks would pass
    // as 5.
    if (type == PrimitiveType::TimeSpan || type == PrimitiveType::DateTime) {
        return std::nullopt;
    }
    if (const auto* s = std::get_if<std::int64_t>(&value)) {
        if (*s >= kMin && *s <= kMax) {
            return static_cast<std::int32_t>(*s);
        }
    } else if (const auto* u = std::get_if<std::uint64_t>(&value)) {
        // Unsigned values need only the upper bound: 2147483647 passes, 2147483648 gives nullopt.
        if (*u <= static_cast<std::uint64_t>(kMax)) {
            return static_cast<std::int32_t>(*u);
        }
    }
    return std::nullopt;
}

} // namespace Engine::Serialization
