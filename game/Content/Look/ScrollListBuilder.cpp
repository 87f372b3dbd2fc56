/*
 * Builds a clipped, draggable list and appends rows to it. Create nests an empty content rect in a
 * masked viewport, and AddRow keeps no count of its own: the content's height is the record of
 * where the next row goes, so changing that height elsewhere moves later rows.
 */
#include "game/Content/Look/ScrollListBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/UiRect.h"

#include <string>

namespace Content::Look {

ScrollListParts ScrollListBuilder::Create(Engine::RectTransform& parent) {
    Engine::RectTransform& viewport = UiRect::Create(parent, "Scroll List");
    UiRect::Fill(viewport);
    Engine::GameObject& object = viewport.GetGameObject();
    object.AddComponent<Engine::RectMask>();
    // Invisible, but it takes the presses that fall between rows so that they drag the list.
    object.AddComponent<Engine::Image>().color = Engine::Color::Clear();

    Engine::RectTransform& content = UiRect::Create(viewport, "Content");
    // Starts with no height, which AddRow reads as an empty list.
    UiRect::TopBand(content, 0.0F, 0.0F, 0.0F);
    auto& scroll = object.AddComponent<Engine::ScrollRect>();
    scroll.SetViewport(viewport);
    scroll.SetContent(content);
    return {viewport, scroll, content};
}

Engine::RectTransform& ScrollListBuilder::AddRow(const ScrollListParts& list, float height) {
    Engine::RectTransform& content = *list.content;
    const float used = content.SizeDelta().y;
    // Only the first row goes without a gap: after one row of 100, the next starts at 100 plus
    // SmallGap.
    const float top = used > 0.0F ? used + LookMetrics::SmallGap : 0.0F;
    Engine::RectTransform& row =
        UiRect::Create(content, std::string("Row ").append(std::to_string(content.ChildCount())));
    UiRect::TopBand(row, top, height, 0.0F);
    // The content's pivot is on its top edge, so it grows downwards and the rows already placed
    // stay where they are.
    content.SetSizeDelta({content.SizeDelta().x, top + height});
    return row;
}

} // namespace Content::Look
