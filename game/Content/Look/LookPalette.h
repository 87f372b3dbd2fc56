#pragma once

#include "engine/core/Color.h"

// The game's colours, in one place so that every screen reads as one game: warm backgrounds, white cards,
// green for the main action and blue for the others, gold coins and yellow stars, and one dark ink for text.
namespace Content::Look::LookPalette {

using Engine::Color;

// Screens: a warm vertical gradient, apricot at the top to coral at the bottom.
inline constexpr Color BackgroundTop = Color::FromHex(0xFFD27A);
inline constexpr Color BackgroundBottom = Color::FromHex(0xFF7F6E);

// Cards: white on the background, lifted by a soft warm shadow; rows inside them a cream tint.
inline constexpr Color Card = Color::White();
inline constexpr Color CardShadow = Color::FromHex(0x7A2E12, 0.30F);
inline constexpr Color Row = Color::FromHex(0xFFF3E2);
inline constexpr Color RowOutline = Color::FromHex(0xF6DDBE);

// Text.
inline constexpr Color Ink = Color::FromHex(0x3B2A4A);
inline constexpr Color InkSoft = Color::FromHex(0x85728F);
inline constexpr Color OnColor = Color::White(); // labels on coloured buttons and badges

// Buttons: a face lit from above (top, bottom) over a darker lip that shows the button's depth.
inline constexpr Color PrimaryTop = Color::FromHex(0x7EE07A);
inline constexpr Color PrimaryBottom = Color::FromHex(0x35B552);
inline constexpr Color PrimaryLip = Color::FromHex(0x1F8A3A);
inline constexpr Color SecondaryTop = Color::FromHex(0x72C6FF);
inline constexpr Color SecondaryBottom = Color::FromHex(0x3A8CF0);
inline constexpr Color SecondaryLip = Color::FromHex(0x2361C2);
inline constexpr Color AccentTop = Color::FromHex(0xFFC35A);
inline constexpr Color AccentBottom = Color::FromHex(0xFF8A2A);
inline constexpr Color AccentLip = Color::FromHex(0xC85A12);
inline constexpr Color DangerLip = Color::FromHex(0xA8262E);
inline constexpr Color DisabledTop = Color::FromHex(0xD9D6DD);
inline constexpr Color DisabledBottom = Color::FromHex(0xBDB8C3);
inline constexpr Color DisabledLip = Color::FromHex(0x98929F);
inline constexpr Color DisabledLabel = Color::FromHex(0xF4F2F6);
// A sprite face greyed out: its texels are multiplied by this.
inline constexpr Color DisabledSprite = Color::FromHex(0xA8A4AE, 0.85F);
inline constexpr Color ButtonShadow = Color::FromHex(0x5A1E08, 0.28F);

// Rewards.
inline constexpr Color Gold = Color::FromHex(0xFFC531);
inline constexpr Color Star = Color::FromHex(0xFFD23F);

// Count badges, switches, bars.
inline constexpr Color Badge = Color::FromHex(0xFF4D6D);
inline constexpr Color BadgeOutline = Color::White();
inline constexpr Color Track = Color::FromHex(0xE9DEEE);
inline constexpr Color TrackOutline = Color::FromHex(0xD5C6DC);
inline constexpr Color SwitchOn = Color::FromHex(0x43C86A);
inline constexpr Color Knob = Color::White();
inline constexpr Color KnobOutline = Color::FromHex(0xD5C6DC);
inline constexpr Color ProgressTop = Color::FromHex(0x8CE58A);
inline constexpr Color ProgressBottom = Color::FromHex(0x3CBF5A);
inline constexpr Color SliderTop = Color::FromHex(0xFFD36A);
inline constexpr Color SliderBottom = Color::FromHex(0xFF9D2E);

} // namespace Content::Look::LookPalette
