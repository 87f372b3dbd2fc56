#pragma once

#include "engine/audio/IVibrator.h"

namespace Engine {

// The browser's vibrator: the page's vibration call, where the browser has one (phones' browsers mostly).
class BrowserVibrator final : public IVibrator {
public:
    [[nodiscard]] bool HasVibrator() override;
    void Vibrate(int milliseconds) override;
};

} // namespace Engine
