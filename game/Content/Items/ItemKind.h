#pragma once

#include "engine/core/Component.h"
#include "game/Content/Items/ItemDescription.h"

#include <string>

namespace Content {

// What an item's template knows about its kind: the key that equal items share and the poses it takes in a
// holder cell and on the new-items stand.
class ItemKind final : public Engine::Component {
public:
    ItemKind() = default;
    ItemKind(std::string key, ItemPose holderPose, ItemPose newItemsPose)
        : key(std::move(key)), holderPose(holderPose), newItemsPose(newItemsPose) {}

    std::string key;
    ItemPose holderPose;
    ItemPose newItemsPose;
};

} // namespace Content
