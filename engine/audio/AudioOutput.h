#pragma once

namespace Engine {

// Where the game's sound goes.
enum class AudioOutput {
    Automatic, // the default device, except in a headless run, which has no sound
    Device,    // the default device, headless or not (tests run the mixer on a null device this way)
    Silent,    // nowhere; sources still keep their state and time
};

} // namespace Engine
