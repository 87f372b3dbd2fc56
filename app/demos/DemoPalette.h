#pragma once

#include "engine/core/Color.h"

// The render demo's colours: bright and far apart, so that each part is told apart at a glance (and by the
// window tests, which look for them in screenshots).
namespace Demos::DemoPalette {

inline constexpr Engine::Color Background = Engine::Color::FromHex(0x1E2A3F);
inline constexpr Engine::Color Floor = Engine::Color::FromHex(0xD8C8A8);
inline constexpr Engine::Color Wall = Engine::Color::FromHex(0x9A7A55);
inline constexpr Engine::Color Sphere = Engine::Color::FromHex(0xF2453D);
inline constexpr Engine::Color RoundedBox = Engine::Color::FromHex(0xFFC928);
inline constexpr Engine::Color Torus = Engine::Color::FromHex(0x3DDC6A);
inline constexpr Engine::Color Star = Engine::Color::FromHex(0xFF8A1F);
inline constexpr Engine::Color Heart = Engine::Color::FromHex(0xFF4F9A);
inline constexpr Engine::Color Capsule = Engine::Color::FromHex(0x2F8BFF);
inline constexpr Engine::Color Marker = Engine::Color::FromHex(0xA040FF);
inline constexpr Engine::Color Card = Engine::Color::FromHex(0xFFF8EC);
inline constexpr Engine::Color CardBottom = Engine::Color::FromHex(0xFCEFD8);
inline constexpr Engine::Color CardOutline = Engine::Color::FromHex(0xE0A94A);
inline constexpr Engine::Color Ink = Engine::Color::FromHex(0x2A2138);
inline constexpr Engine::Color InkSoft = Engine::Color::FromHex(0x4A4060);
inline constexpr Engine::Color Light = Engine::Color::FromHex(0xFFE6C4);
inline constexpr Engine::Color Ambient = Engine::Color::FromHex(0x6A7088);

} // namespace Demos::DemoPalette
