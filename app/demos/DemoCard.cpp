/*
 * Places the card's parts as rectangles for a given screen size, then turns them into quads and
 * laid-out text for the draw list. Draw asks LayoutFor anew on each call and keeps nothing between
 * calls, so a resized window needs no handling here. LayoutFor is static and depends only on its
 * arguments, which lets the controller's probes point at the same places that are drawn.
 */
#include "app/demos/DemoCard.h"

#include "app/demos/DemoPalette.h"
#include "engine/core/Screen.h"
#include "engine/sprites/SpriteAtlas.h"
#include "engine/text/TextLayout.h"

#include <algorithm>

namespace Demos {

DemoCard::Layout DemoCard::LayoutFor(int screenWidth, int screenHeight) {
    // Sizes are made for a 960-pixel-high portrait view and scale with the height, as the game's UI does.
    const float w = static_cast<float>(screenWidth);
    const float h = static_cast<float>(screenHeight);
    // The tighter side decides: 1080 by 1920 gives min(2, 2) = 2, while 540 by 1920 gives min(2,
    // 1) = 1, so the card never outgrows a narrow screen.
    const float scale = std::min(h / 960.0F, w / 540.0F);
    const float margin = 16.0F * scale;
    const float padding = 22.0F * scale;
    const float cardHeight = 170.0F * scale;
    const float icon = 44.0F * scale;
    const float iconGap = 8.0F * scale;

    Layout layout;
    // The origin is at the bottom, so the card hangs from h: at 540 by 960 it is {16, 774, 508,
    // 170}.
    layout.card = {margin, h - margin - cardHeight, w - 2.0F * margin, cardHeight};
    const Engine::Rect& card = layout.card;
    const float top = card.y + card.height - padding;
    // The icons are packed against the right padding. At scale 1 they start at x 354, 406 and 458,
    // and the last ends at 502, 22 short of the card's edge. The 3 and the 2 gaps must follow the
    // size of the sprites array.
    const float iconsLeft = card.x + card.width - padding - 3.0F * icon - 2.0F * iconGap;
    for (std::size_t i = 0; i < layout.sprites.size(); ++i) {
        layout.sprites[i] = {iconsLeft + static_cast<float>(i) * (icon + iconGap), top - icon, icon, icon};
    }
    const float titleHeight = 60.0F * scale;
    layout.title = {card.x + padding, top - titleHeight, iconsLeft - iconGap - card.x - padding, titleHeight};
    // The subtitle fills what is left under the title: at 540 by 960 it runs from y 796 to 858, 4
    // below the title's bottom at 862.
    layout.subtitle = {card.x + padding, card.y + padding, card.width - 2.0F * padding,
                       layout.title.y - card.y - padding - 4.0F * scale};
    return layout;
}

void DemoCard::Draw(Engine::DrawList2D& list) const {
    const int width = Engine::Screen::Width();
    const int height = Engine::Screen::Height();
    const Layout layout = LayoutFor(width, height);
    // Layout does not carry the scale, so the formula of LayoutFor is repeated; if the two differ,
    // fonts and corners no longer match the rectangles.
    const float scale = std::min(static_cast<float>(height) / 960.0F, static_cast<float>(width) / 540.0F);

    Engine::Quad2D panel;
    panel.rect = layout.card;
    panel.color = DemoPalette::CardBottom;
    panel.colorTop = DemoPalette::Card;
    panel.cornerRadius = 28.0F * scale;
    panel.outlineWidth = 3.0F * scale;
    panel.outlineColor = DemoPalette::CardOutline;
    panel.shadowSoftness = 18.0F * scale;
    panel.shadowOffset = {0.0F, -6.0F * scale};
    panel.shadowColor = Engine::Color::FromHex(0x000000, 0.45F);
    list.Add(panel);

    Engine::TextStyle titleStyle;
    titleStyle.fontSize = 50.0F * scale;
    titleStyle.bold = true;
    titleStyle.color = DemoPalette::Ink;
    titleStyle.alignment = Engine::TextAlignment::MiddleLeft;
    titleStyle.wrap = false;
    const auto title =
        Engine::TextLayout::Layout(Title, titleStyle, {layout.title.width, layout.title.height});
    Engine::TextLayout::AppendTo(list, title, layout.title);

    Engine::TextStyle lineStyle;
    lineStyle.fontSize = 24.0F * scale;
    lineStyle.color = DemoPalette::InkSoft;
    lineStyle.alignment = Engine::TextAlignment::UpperLeft;
    const auto line =
        Engine::TextLayout::Layout(Subtitle, lineStyle, {layout.subtitle.width, layout.subtitle.height});
    Engine::TextLayout::AppendTo(list, line, layout.subtitle);

    const Engine::SpriteAtlas& atlas = Engine::SpriteAtlas::Instance();
    for (std::size_t i = 0; i < SpriteNames.size(); ++i) {
        const Engine::SpriteInfo* sprite = atlas.Find(SpriteNames[i]);
        // An unknown sprite leaves its square empty; the others keep their places, which come from
        // the index.
        if (!sprite) {
            continue;
        }
        // Fit the drawing into its square, keeping its shape.
        Engine::Rect box = layout.sprites[i];
        // Aspect is width over height, and zero or less counts as square, which avoids dividing by
        // zero. In a 44 square, aspect 2 draws 44 by 22, raised by 11 to stay centred.
        const float aspect = sprite->aspect > 0.0F ? sprite->aspect : 1.0F;
        const float drawWidth = aspect >= 1.0F ? box.width : box.height * aspect;
        const float drawHeight = aspect >= 1.0F ? box.width / aspect : box.height;
        box = {box.x + (box.width - drawWidth) * 0.5F, box.y + (box.height - drawHeight) * 0.5F, drawWidth,
               drawHeight};
        Engine::Quad2D quad;
        quad.rect = box;
        quad.page = Engine::TexturePage::Sprites;
        quad.uv = sprite->uv;
        list.Add(quad);
    }
}

} // namespace Demos
