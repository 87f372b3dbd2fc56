#pragma once

#include <string_view>

namespace Engine {
class ResourceStore;
}

namespace Content {

// The resource folder of the item kinds, and the layer of an item free on the field (the one taps hit).
inline constexpr std::string_view ItemsFolder = "Models/ItemsForLevel";
inline constexpr int FieldItemLayer = 8;

// Registers one template per item kind found in the resource folder ("Models/ItemsForLevel/<key>"): a
// root object on the field layer with the kind's mesh, a convex collider of it, a rigid body and its Model
// (the kind's key and its poses in a cell and on a new-items stand). A description that does not read is
// logged and left out. Returns how many were registered.
int RegisterItemTemplates(Engine::ResourceStore& resources);

} // namespace Content
