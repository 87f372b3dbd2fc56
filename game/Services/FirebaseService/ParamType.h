#pragma once

#include <cstdint>

namespace Services::FirebaseService {

// How an event parameter travels: as text, or as a floating-point number.
enum class ParamType : std::int32_t { String = 0, Double = 1 };

} // namespace Services::FirebaseService
