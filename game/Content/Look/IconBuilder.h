#pragma once

#include "engine/core/Ref.h"

#include <string_view>

namespace Engine {
class Image;
class RectTransform;
} // namespace Engine

namespace Content::Look {

class CountBadge;

// A built icon: its rect to place, the sprite, and its count badge (null on a plain icon).
struct IconParts {
    Engine::Ref<Engine::RectTransform> rect;
    Engine::Ref<Engine::Image> image;
    Engine::Ref<CountBadge> badge;
};

// Icons from the sprite atlas at the standard size, keeping their shape, optionally with a count badge on the
// top-right corner. Built centred in the parent; callers place the rect.
class IconBuilder {
public:
    static IconParts Create(Engine::RectTransform& parent, std::string_view sprite);
    static IconParts WithCount(Engine::RectTransform& parent, std::string_view sprite, int count);
};

} // namespace Content::Look
