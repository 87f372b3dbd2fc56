#pragma once

#include <cstdint>

namespace Services::FirebaseService {

// Which side of an A/B test: the game as it was, or the variant under test.
enum class BranchType : std::int32_t { Default = 0, New = 1 };

} // namespace Services::FirebaseService
