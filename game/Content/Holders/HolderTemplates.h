#pragma once

namespace Engine {
class ResourceStore;
}

namespace Content {

// "ModelHolder/ModelHolder": one cell of the row, a cream tile with a rim that faces the camera once the cell
// stands at its anchor (turned by -90 degrees about x), and a grey tile with a padlock while it is closed.
// "ModelHolder/NewItemHolder": a turning stand of the new-items window.
void RegisterHolderTemplates(Engine::ResourceStore& resources);

} // namespace Content
