#pragma once

// Sizes of the game's UI in canvas units of the 1080 x 1920 portrait reference. Touch targets are at least
// 110 units (about 7 mm across on a phone); text is large enough to read at arm's length.
namespace Content::Look::LookMetrics {

// Spacing.
inline constexpr float ScreenMargin = 40.0F;
inline constexpr float Gap = 24.0F;
inline constexpr float SmallGap = 12.0F;
inline constexpr float CardPadding = 40.0F;
inline constexpr float CardRadius = 48.0F;
inline constexpr float CardTitleHeight = 72.0F;
inline constexpr float CardShadowSoftness = 36.0F;
inline constexpr float CardShadowDrop = 12.0F;

// Text sizes.
inline constexpr float TitleSize = 72.0F;
inline constexpr float HeadingSize = 54.0F;
inline constexpr float BodySize = 44.0F;
inline constexpr float CaptionSize = 34.0F;
inline constexpr float ButtonLabelSize = 52.0F;
inline constexpr float BadgeSize = 32.0F;
inline constexpr float SmallestTextSize = 24.0F; // where labels shrink to fit

// Buttons.
inline constexpr float ButtonHeight = 140.0F;
inline constexpr float ButtonWidth = 420.0F;
inline constexpr float ButtonRadius = 44.0F;
inline constexpr float ButtonLip = 14.0F;        // the depth a button shows under its face
inline constexpr float ButtonPressDepth = 10.0F; // how far the face goes down while pressed
inline constexpr float ButtonIcon = 84.0F;
inline constexpr float ButtonShadowSoftness = 18.0F;
inline constexpr float ButtonShadowDrop = 6.0F;
inline constexpr float CloseButtonSize = 116.0F;

// Icons and badges.
inline constexpr float IconSize = 96.0F;
inline constexpr float BadgeHeight = 48.0F;
inline constexpr float BadgePadding = 10.0F;
inline constexpr float BadgeOutlineWidth = 4.0F;

// Rows, switches, bars.
inline constexpr float RowHeight = 110.0F;
inline constexpr float ListRowHeight = 96.0F;
inline constexpr float SwitchWidth = 150.0F;
inline constexpr float SwitchHeight = 84.0F;
inline constexpr float KnobInset = 8.0F;
inline constexpr float BarHeight = 56.0F;
inline constexpr float SliderHeight = 36.0F;
inline constexpr float SliderKnobSize = 72.0F;
inline constexpr float TrackOutlineWidth = 3.0F;

} // namespace Content::Look::LookMetrics
