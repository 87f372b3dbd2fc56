#pragma once

#include "engine/core/Transform.h"
#include "game/UIManagement/UIWindows/Animations/AnimationId.h"
#include "game/UIManagement/UIWindows/Animations/IOpenCloseAnimation.h"

#include <memory>

namespace UIManagement::UIWindows::Animations {

// Turns a window template's animation choice into an animation object. Handed to the window factory, which
// passes it to every window; it is not a registered service.
class IOpenCloseAnimationsFactory {
public:
    virtual ~IOpenCloseAnimationsFactory() = default;

    // A new animation of that kind bound to the window's root transform; null for None (or an unknown value),
    // so such a window opens and closes at once.
    [[nodiscard]] virtual std::unique_ptr<IOpenCloseAnimation> Create(Engine::Transform& container,
                                                                      AnimationId id) const = 0;
};

} // namespace UIManagement::UIWindows::Animations
