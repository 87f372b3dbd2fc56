#pragma once

#include "engine/audio/AudioOutput.h"

#include <memory>

namespace Engine {

class AlContext;

// The process's sound output, opened on first use. Without a device (a server, a CI machine, a headless
// run) the game runs silently, says so once in the log, and sources still keep their state.
class AudioDevice {
public:
    static AudioDevice& Instance();

    // Chooses the output for the next opening and closes the open one: voices that play on it fall silent.
    void SetOutput(AudioOutput output);
    [[nodiscard]] AudioOutput Output() const { return _output; }

    // The open device's context, opening it on first use; null while silent.
    [[nodiscard]] std::shared_ptr<const AlContext> Context();
    [[nodiscard]] bool IsOpen() { return Context() != nullptr; }

private:
    AudioDevice() = default;

    AudioOutput _output = AudioOutput::Automatic;
    bool _decided = false;
    std::shared_ptr<const AlContext> _context;
};

} // namespace Engine
