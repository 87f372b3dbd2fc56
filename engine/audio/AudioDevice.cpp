/*
 * Decides once whether the process has sound and remembers the answer, a null context included,
 * until the output is chosen again.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/app/App.h"
#include "engine/audio/AlContext.h"
#include "engine/core/Log.h"

namespace Engine {

AudioDevice& AudioDevice::Instance() {
    static AudioDevice device;
    return device;
}

void AudioDevice::SetOutput(AudioOutput output) {
    _output = output;
    // Makes the next Context() call decide afresh.
    _decided = false;
    _context.reset();
}

std::shared_ptr<const AlContext> AudioDevice::Context() {
    if (_decided) {
        return _context;
    }
    // Set before the attempt, so a failure also counts as decided: later calls return null without
    // reopening the device or logging again.
    _decided = true;
    App* app = App::TryCurrent();
    // With no current App the run counts as not headless, and Automatic tries the device.
    const bool headless = app && app->Platform().IsHeadless();
    if (_output == AudioOutput::Silent || (_output == AudioOutput::Automatic && headless)) {
        Debug::Log("Audio: no sound output in this run; sounds play silently");
        return nullptr;
    }
    auto opened = AlContext::OpenDefault();
    if (!opened) {
        Debug::Log("Audio: " + opened.error());
        Debug::LogWarning("no sound device, playing silently");
        return nullptr;
    }
    _context = std::move(*opened);
    Debug::Log("Audio: playing on " + _context->DeviceName());
    return _context;
}

} // namespace Engine
