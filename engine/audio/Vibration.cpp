/*
 * Holds one vibrator for the whole process and passes calls on to it. Initialize picks one by
 * platform, Install puts in a given one, and Shutdown clears both the pointer and the flag. While
 * the pointer is null, HasVibrator answers false and Vibrate does nothing.
 */
#include "engine/audio/Vibration.h"

#include "engine/app/App.h"
#ifdef __EMSCRIPTEN__
#include "engine/audio/BrowserVibrator.h"
#else
#include "engine/audio/GamepadVibrator.h"
#endif
#include "engine/audio/IVibrator.h"

namespace Engine {

namespace {

struct VibrationState {
    // Kept apart from the pointer because null can be a settled choice too, after a headless
    // Initialize or Install with null.
    bool initialized = false;
    std::unique_ptr<IVibrator> vibrator;
};

VibrationState& State() {
    static VibrationState state;
    return state;
}

} // namespace

void Vibration::Initialize() {
    VibrationState& state = State();
    if (state.initialized) {
        return;
    }
    state.initialized = true;
    // Without a current App the platform's vibrator is still chosen; only a headless one leaves
    // the pointer null.
    App* app = App::TryCurrent();
    // A headless run has no hands to shake and must not reach for the machine's devices.
    if (!app || !app->Platform().IsHeadless()) {
#ifdef __EMSCRIPTEN__
        state.vibrator = std::make_unique<BrowserVibrator>();
#else
        state.vibrator = std::make_unique<GamepadVibrator>();
#endif
    }
}

bool Vibration::IsInitialized() {
    return State().initialized;
}

bool Vibration::HasVibrator() {
    const VibrationState& state = State();
    return state.vibrator && state.vibrator->HasVibrator();
}

void Vibration::Vibrate(int milliseconds) {
    if (VibrationState& state = State(); state.vibrator) {
        state.vibrator->Vibrate(milliseconds);
    }
}

void Vibration::Install(std::unique_ptr<IVibrator> vibrator) {
    VibrationState& state = State();
    state.vibrator = std::move(vibrator);
    state.initialized = true;
}

void Vibration::Shutdown() {
    VibrationState& state = State();
    state.vibrator.reset();
    state.initialized = false;
}

} // namespace Engine
