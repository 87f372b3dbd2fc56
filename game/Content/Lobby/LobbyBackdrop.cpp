#include "game/Content/Lobby/LobbyBackdrop.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Content/Look/LookPalette.h"
#include "game/Content/Look/LookSprites.h"
#include "game/Content/Look/ScreenBuilder.h"
#include "game/Content/Look/UiRect.h"

#include <string>
#include <string_view>

namespace Content::Lobby {

namespace {

using Engine::Color;
namespace Sprites = Look::LookSprites;

constexpr Color SunGlow = Color::FromHex(0xFFF4C2, 0.55F);
constexpr Color Sun = Color::FromHex(0xFFF0A8, 0.9F);
constexpr Color Cloud = Color::FromHex(0xFFFFFF, 0.55F);
constexpr Color FarHills = Color::FromHex(0xFFB48E);
constexpr Color NearHills = Color::FromHex(0xF98A78);
constexpr Color NearHillsTop = Color::FromHex(0xFFA98C);
constexpr Color Prize = Color::FromHex(0xFFFFFF, 0.42F);

// A shape of the picture: a rounded panel of a fixed size centred at a point given as fractions of the
// screen, so that it keeps its shape on every aspect while its place follows the screen.
Engine::Image& Shape(Engine::RectTransform& canvas, std::string name, Engine::Vector2 at,
                     Engine::Vector2 size, Color color) {
    Engine::RectTransform& rect = Look::UiRect::Create(canvas, std::move(name));
    Look::UiRect::Pin(rect, at, {0.0F, 0.0F}, size);
    auto& image = rect.GetGameObject().AddComponent<Engine::Image>();
    image.color = color;
    image.cornerRadius = 0.5F * std::min(size.x, size.y);
    image.raycastTarget = false;
    return image;
}

// A cloud: three overlapping puffs on a flat base.
void CloudAt(Engine::RectTransform& canvas, Engine::Vector2 at, float scale) {
    Engine::RectTransform& cloud = Look::UiRect::Create(canvas, "Cloud");
    Look::UiRect::Pin(cloud, at, {0.0F, 0.0F}, {360.0F * scale, 150.0F * scale});
    Shape(cloud, "Base", {0.5F, 0.3F}, {340.0F * scale, 90.0F * scale}, Cloud);
    Shape(cloud, "Puff", {0.33F, 0.5F}, {140.0F * scale, 120.0F * scale}, Cloud);
    Shape(cloud, "Puff", {0.6F, 0.6F}, {170.0F * scale, 150.0F * scale}, Cloud);
}

// A hill: a great disc whose top shows `top` units above the bottom edge (pinned by its bottom).
void Hill(Engine::RectTransform& canvas, std::string name, float x, float top, float diameter, Color color,
          Color gradientTop) {
    Engine::Image& hill = Shape(canvas, std::move(name), {x, 0.0F}, {diameter, diameter}, color);
    static_cast<Engine::RectTransform&>(hill.GetTransform()).SetAnchoredPosition({0.0F, top - diameter});
    hill.gradientTop = gradientTop;
}

struct Floating {
    std::string_view sprite;
    Engine::Vector2 at;
    float size;
};

} // namespace

void BuildBackdrop(Engine::RectTransform& canvas) {
    Look::ScreenBuilder::Background(canvas);
    // Built in drawing order, each the last child so far; the background stays first.
    Shape(canvas, "SunGlow", {0.78F, 0.83F}, {620.0F, 620.0F}, SunGlow);
    Shape(canvas, "Sun", {0.78F, 0.83F}, {300.0F, 300.0F}, Sun);
    CloudAt(canvas, {0.2F, 0.9F}, 1.0F);
    CloudAt(canvas, {0.72F, 0.66F}, 0.75F);
    CloudAt(canvas, {0.12F, 0.52F}, 0.6F);

    const Floating prizes[] = {
        {Sprites::Star, {0.1F, 0.74F}, 70.0F},   {Sprites::Coin, {0.9F, 0.55F}, 64.0F},
        {Sprites::Heart, {0.42F, 0.94F}, 56.0F}, {Sprites::Gift, {0.86F, 0.36F}, 72.0F},
        {Sprites::Star, {0.55F, 0.46F}, 48.0F},  {Sprites::Coin, {0.14F, 0.34F}, 58.0F},
        {Sprites::Star, {0.92F, 0.95F}, 52.0F},  {Sprites::Heart, {0.3F, 0.62F}, 44.0F},
    };
    for (const Floating& prize : prizes) {
        Engine::Image& image = Shape(canvas, "Prize", prize.at, {prize.size, prize.size}, Prize);
        image.cornerRadius = 0.0F;
        image.sprite = std::string(prize.sprite);
        image.preserveAspect = true;
    }

    Hill(canvas, "FarHill", 0.1F, 470.0F, 900.0F, FarHills, FarHills);
    Hill(canvas, "FarHill", 0.8F, 420.0F, 1000.0F, FarHills, FarHills);
    Hill(canvas, "NearHill", 0.28F, 290.0F, 1200.0F, NearHills, NearHillsTop);
    Hill(canvas, "NearHill", 1.05F, 250.0F, 1000.0F, NearHills, NearHillsTop);
}

} // namespace Content::Lobby
