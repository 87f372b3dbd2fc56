#pragma once

#include "game/Services/FirebaseService/Branch.h"

namespace Services::FirebaseService {

// The test of the level tables: the "Levels" table against the "Levels(branchB)" one.
class ComplexityBranch final : public Branch {
public:
    static constexpr std::string_view BranchName = "Korvane_ComplexityBranch";
    static constexpr std::string_view DefaultValue = "Base";
    static constexpr std::string_view NewValue = "BranchB";

    [[nodiscard]] std::string_view Name() const override { return BranchName; }
    [[nodiscard]] std::string_view Default() const override { return DefaultValue; }
    [[nodiscard]] std::string_view New() const override { return NewValue; }
};

} // namespace Services::FirebaseService
