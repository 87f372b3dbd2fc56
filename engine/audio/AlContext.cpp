#include "engine/audio/AlContext.h"

#include <cstdlib>

#if KORVANE_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace Engine {

namespace {

#if KORVANE_HAVE_ALSA
// ALSA's complaints about a missing card come before OpenAL tries its next way out; what matters to the
// player is the outcome, which the audio device logs.
void IgnoreAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                     const char* /*format*/, ...) {}
#endif

// The sound libraries report a missing device on stderr in lines of their own; the game says it once, in
// its log. A log level set by whoever runs the game is theirs.
void QuietSoundLibraries() {
    ::setenv("ALSOFT_LOGLEVEL", "0", /*overwrite=*/0);
#if KORVANE_HAVE_ALSA
    snd_lib_error_set_handler(IgnoreAlsaError);
#endif
}

} // namespace

tl::expected<std::shared_ptr<const AlContext>, std::string> AlContext::OpenDefault() {
    QuietSoundLibraries();
    std::unique_ptr<ALCdevice, DeviceCloser> device(alcOpenDevice(nullptr));
    if (!device) {
        return tl::make_unexpected(std::string("no output device could be opened"));
    }
    std::unique_ptr<ALCcontext, ContextDestroyer> context(alcCreateContext(device.get(), nullptr));
    if (!context) {
        return tl::make_unexpected("the device refused a mixing context (ALC error " +
                                   std::to_string(alcGetError(device.get())) + ")");
    }
    const ALCchar* name = alcGetString(device.get(), ALC_DEVICE_SPECIFIER);
    auto opened = std::make_shared<const AlContext>(Key(), std::move(device), std::move(context),
                                                    name ? name : "default");
    opened->MakeCurrent();
    return opened;
}

AlContext::AlContext(Key, std::unique_ptr<ALCdevice, DeviceCloser> device,
                     std::unique_ptr<ALCcontext, ContextDestroyer> context, std::string deviceName)
    : _device(std::move(device)), _context(std::move(context)), _deviceName(std::move(deviceName)) {}

AlContext::~AlContext() {
    // A current context cannot be destroyed.
    if (alcGetCurrentContext() == _context.get()) {
        alcMakeContextCurrent(nullptr);
    }
}

void AlContext::MakeCurrent() const {
    if (alcGetCurrentContext() != _context.get()) {
        alcMakeContextCurrent(_context.get());
    }
}

} // namespace Engine
