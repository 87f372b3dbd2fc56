#pragma once

#include "game/UIManagement/UIWindows/Factory/WindowsStaticData.h"

// The template of the window that presents the kinds a level brings for the first time.
namespace Content::Windows {

// A card titled with the new items, six places for the turning stands in centred rows (only those that
// show an item stay), and the play button that drops the items onto the field.
[[nodiscard]] UIManagement::UIWindows::Factory::WindowTemplate NewItemsWindowTemplate();

} // namespace Content::Windows
