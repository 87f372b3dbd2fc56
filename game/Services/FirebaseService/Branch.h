#pragma once

#include "game/Services/FirebaseService/BranchType.h"

#include <string_view>

namespace Services::FirebaseService {

// One A/B test as the analytics report it: the user property's name and the value of each side.
class Branch {
public:
    virtual ~Branch() = default;

    [[nodiscard]] virtual std::string_view Name() const = 0;
    [[nodiscard]] virtual std::string_view Default() const = 0;
    [[nodiscard]] virtual std::string_view New() const = 0;

    [[nodiscard]] std::string_view GetValue(BranchType branchType) const {
        return branchType == BranchType::New ? New() : Default();
    }
};

} // namespace Services::FirebaseService
