/*
 * Builds the switch rows of a settings card. Create makes a general row from the shared toggle row
 * look, and CreateVibration goes through it for its own row, then switches that row off when the
 * device reports no vibrator. Both hand back the toggle for the caller to wire into its window.
 */
#include "game/Content/Windows/SettingSwitchLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/ToggleRowBuilder.h"
#include "game/Content/Look/UiRect.h"
#include "game/Localization/StringExtension.h"
#include "game/Localization/UILocalization.h"
#include "game/Services/AllServices.h"
#include "game/Services/AudioService/IVibrationService.h"

namespace Content::Windows::SettingSwitchLook {

namespace {
constexpr float SidePadding = 40.0F;
}

Engine::Ref<Engine::Toggle> Create(Engine::RectTransform& rows, const char* name, const char* labelKey) {
    const Look::ToggleRowParts parts = Look::ToggleRowBuilder::Create(
        rows, Localization::StringExtension::Translate(labelKey), true, SidePadding);
    parts.rect->GetGameObject().SetName(name);
    Look::UiRect::TopBand(*parts.rect, 0.0F, Look::LookMetrics::RowHeight, 0.0F);
    // The text handed to the builder above was translated once; the key kept here is what lets the
    // label be translated again.
    parts.label->GetGameObject().AddComponent<Localization::UILocalization>().Key = labelKey;
    return parts.toggle;
}

Engine::Ref<Engine::Toggle> CreateVibration(Engine::RectTransform& rows) {
    Engine::Ref<Engine::Toggle> toggle = Create(rows, "vibration", "settingsVibration");
    const auto vibration =
        Services::AllServices::Container().Single<Services::AudioService::IVibrationService>();
    // With no vibration service registered the row stays visible: it takes a service that answers
    // no to hide it.
    if (vibration && !vibration->HasVibrator()) {
        toggle->GetGameObject().SetActive(false);
    }
    return toggle;
}

} // namespace Content::Windows::SettingSwitchLook
