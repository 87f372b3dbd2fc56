#pragma once

#include "engine/platform/IPlatform.h"

namespace Engine {

// No window and no sound: every frame lasts a fixed 1/60 s, and tests inject what a player would do.
class HeadlessPlatform : public IPlatform {
public:
    static constexpr double FixedDelta = 1.0 / 60.0;

    [[nodiscard]] bool IsHeadless() const override { return true; }
    void PollEvents(PlatformEvents& events) override;
    double NextFrameDelta() override { return FixedDelta; }

    void InjectFocus(bool hasFocus) { _pending.focusChanges.push_back(hasFocus); }
    void InjectQuit() { _pending.quitRequested = true; }
    // A key pressed and released within one frame, as a quick tap of it.
    void InjectKeyPress(KeyCode key) {
        _pending.keys.push_back({key, true});
        _releaseNextFrame.push_back(key);
    }

private:
    PlatformEvents _pending;
    std::vector<KeyCode> _releaseNextFrame;
};

} // namespace Engine
