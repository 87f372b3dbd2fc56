#pragma once

namespace Tools {

// The game's clock through its time scale: scaled time, physics and scaled tweens stand still while paused.
class GamePause {
public:
    static void Pause();
    static void UnPause();
};

} // namespace Tools
