/*
 * Maps an AnimationId to a new animation object over the given transform and hands its ownership
 * to the caller.
 */
#include "game/UIManagement/UIWindows/Animations/OpenCloseAnimationsFactory.h"

#include "game/UIManagement/UIWindows/Animations/AnimationFade.h"
#include "game/UIManagement/UIWindows/Animations/AnimationFadeAndScale.h"
#include "game/UIManagement/UIWindows/Animations/AnimationFadeAndScaleWithPanch.h"
#include "game/UIManagement/UIWindows/Animations/AnimationTranslateFromLeft.h"
#include "game/UIManagement/UIWindows/Animations/AnimationTranslateFromTopToDown.h"

namespace UIManagement::UIWindows::Animations {

std::unique_ptr<IOpenCloseAnimation> OpenCloseAnimationsFactory::Create(Engine::Transform& container,
                                                                        AnimationId id) const {
    // There is no default label, so a compiler that checks enum switches can report an enumerator
    // without a case. Add the case here together with a new AnimationId.
    switch (id) {
    case AnimationId::FadeAndScale:
        return std::make_unique<AnimationFadeAndScale>(container);
    case AnimationId::Fade:
        return std::make_unique<AnimationFade>(container);
    case AnimationId::TranslateFromLeft:
        return std::make_unique<AnimationTranslateFromLeft>(container);
    case AnimationId::TranslateFromTopToDown:
        return std::make_unique<AnimationTranslateFromTopToDown>(container);
    case AnimationId::FadeAndScaleWithPanch:
        return std::make_unique<AnimationFadeAndScaleWithPanch>(container);
    // None leaves the switch here, and a stored number outside the enum matches no case; both end
    // at the null below, which a caller must check before playing.
    case AnimationId::None:
        break;
    }
    return nullptr;
}

} // namespace UIManagement::UIWindows::Animations
