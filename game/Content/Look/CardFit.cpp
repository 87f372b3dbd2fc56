/*
 * Lays out the rows first, since the card's height is taken from their content, and then resizes
 * the card only if that height has changed.
 */
#include "game/Content/Look/CardFit.h"

#include "engine/ui/RectTransform.h"
#include "game/Content/Look/CardBuilder.h"
#include "game/Content/Look/StackLayout.h"

namespace Content::Look {

void CardFit::Refresh() {
    if (!card || !rows || !rows->content) {
        return;
    }
    rows->Refresh();
    const float height = CardBuilder::HeightFor(rows->content->SizeDelta().y + below);
    if (card->SizeDelta().y != height) {
        card->SetSizeDelta({card->SizeDelta().x, height});
    }
}

} // namespace Content::Look
