/*
 * Declares a creator of window animations that holds no state, so one instance can serve all
 * windows.
 */
#pragma once

#include "game/UIManagement/UIWindows/Animations/IOpenCloseAnimationsFactory.h"

namespace UIManagement::UIWindows::Animations {

// The five window animations by their identifiers.
class OpenCloseAnimationsFactory final : public IOpenCloseAnimationsFactory {
public:
    // The caller owns the result, and windows do not share animation objects.
    [[nodiscard]] std::unique_ptr<IOpenCloseAnimation> Create(Engine::Transform& container,
                                                              AnimationId id) const override;
};

} // namespace UIManagement::UIWindows::Animations
