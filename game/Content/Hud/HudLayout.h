#pragma once

// Where the HUD's bands stand, in canvas units of the game's screens (ScreenBuilder: the whole 1080 x 1920
// reference area fits the window): the time bar across the top, the row of cells and the booster buttons
// across the bottom, and between them the frame the gameplay camera fits the field into, so that nothing of
// the HUD covers the field's walls on a tall phone or on a tablet.
namespace Content::HudLayout {

// The top band: the level's number over the time bar with its stars, between the pause and piggy buttons.
inline constexpr float TopInset = 12.0F;
inline constexpr float TopHeight = 190.0F;

// The booster band along the bottom edge: the buttons with their names under them.
inline constexpr float BoosterBandCentre = 125.0F;
inline constexpr float BoosterBandHeight = 190.0F;
inline constexpr float BoosterButtonSize = 136.0F;
inline constexpr float BoosterCaptionHeight = 44.0F;
// Wide enough for the longest name at the caption size ("Перемешать"), with room between neighbours.
inline constexpr float BoosterSpacing = 240.0F;
// The buttons stand left of the middle, clear of the extra cell's pill under the row's last cell, which comes
// nearer the middle on wider screens (the row is narrower there).
inline constexpr float BoosterBandShift = -134.0F;

// The row of cells above it: the centre of the cells' faces, and half their height at most.
inline constexpr float RowCentre = 318.0F;
inline constexpr float RowHalfHeight = 64.0F;

// The field's frame: its walls keep this far from the row below and the top band above.
inline constexpr float FieldGap = 18.0F;
inline constexpr float FieldBottom = RowCentre + RowHalfHeight + FieldGap;
inline constexpr float FieldTop = TopInset + TopHeight + FieldGap;

} // namespace Content::HudLayout
