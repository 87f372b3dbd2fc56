#include "game/Content/Windows/SettingSwitchLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/ToggleRowBuilder.h"
#include "game/Content/Look/UiRect.h"
#include "game/Content/Windows/LevelWindowLook.h"
#include "game/Localization/StringExtension.h"
#include "game/Localization/UILocalization.h"

#include <string>

namespace Content::Windows::SettingSwitchLook {

namespace {
constexpr float SidePadding = 40.0F;
}

Engine::Ref<Engine::Toggle> Create(Engine::RectTransform& body, const char* name, const char* labelKey,
                                   float top) {
    Engine::RectTransform& band =
        LevelWindowLook::Band(body, std::string(name) + " row", top, Look::LookMetrics::RowHeight);
    const Look::ToggleRowParts parts =
        Look::ToggleRowBuilder::Create(band, Localization::StringExtension::Translate(labelKey), true);
    parts.rect->GetGameObject().SetName(name);
    Look::UiRect::Fill(*parts.rect, SidePadding, 0.0F, SidePadding, 0.0F);
    parts.label->GetGameObject().AddComponent<Localization::UILocalization>().Key = labelKey;
    return parts.toggle;
}

} // namespace Content::Windows::SettingSwitchLook
