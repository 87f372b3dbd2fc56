#pragma once

#include "engine/core/DateTime.h"

#include <cstdint>
#include <string>

namespace Services::FirebaseService {

// The install-date facts that the analytics events report.
class IFirebasePrefs {
public:
    virtual ~IFirebasePrefs() = default;
    // Whole days since the first start, as decimal text.
    [[nodiscard]] virtual std::string PlayDays() const = 0;
    // Whole seconds from start to now.
    [[nodiscard]] virtual std::int32_t TimeOnLevel(Engine::DateTime start) const = 0;
};

} // namespace Services::FirebaseService
