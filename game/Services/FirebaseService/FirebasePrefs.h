#pragma once

#include "game/Services/FirebaseService/IFirebasePrefs.h"

#include <string_view>

namespace Services::FirebaseService {

// Keeps the date and time of the first start in the preferences store, written once per installation.
class FirebasePrefs final : public IFirebasePrefs {
public:
    static constexpr std::string_view InstallKey = "AppInstalled";

    // Stores the current local time under InstallKey unless a readable date is already there.
    FirebasePrefs();

    [[nodiscard]] std::string PlayDays() const override;
    [[nodiscard]] std::int32_t TimeOnLevel(Engine::DateTime start) const override;
};

} // namespace Services::FirebaseService
