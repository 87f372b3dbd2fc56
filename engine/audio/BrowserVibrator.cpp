#include "engine/audio/BrowserVibrator.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace Engine {

bool BrowserVibrator::HasVibrator() {
    return EM_ASM_INT({ return typeof navigator.vibrate == 'function' ? 1 : 0; }) != 0;
}

// The browser refuses (with an error in the console) until the player has touched the page once.
void BrowserVibrator::Vibrate(int milliseconds) {
    EM_ASM(
        {
            const touched = !navigator.userActivation || navigator.userActivation.hasBeenActive;
            if (typeof navigator.vibrate == 'function' && touched)
                navigator.vibrate($0);
        },
        milliseconds);
}

} // namespace Engine
#endif
