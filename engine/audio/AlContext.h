#pragma once

#include <AL/alc.h>
#include <memory>
#include <string>
#include <tl/expected.hpp>

namespace Engine {

// An open sound device with its one mixing context. Buffers and sources keep it alive, so it closes only
// after the last of them is gone.
class AlContext {
public:
    // Opens the system's default output device.
    [[nodiscard]] static tl::expected<std::shared_ptr<const AlContext>, std::string> OpenDefault();

    // Only OpenDefault makes contexts.
    class Key {
        friend class AlContext;
        Key() = default;
    };
    struct DeviceCloser {
        void operator()(ALCdevice* device) const { alcCloseDevice(device); }
    };
    struct ContextDestroyer {
        void operator()(ALCcontext* context) const { alcDestroyContext(context); }
    };

    AlContext(Key, std::unique_ptr<ALCdevice, DeviceCloser> device,
              std::unique_ptr<ALCcontext, ContextDestroyer> context, std::string deviceName);
    ~AlContext();
    AlContext(const AlContext&) = delete;
    AlContext& operator=(const AlContext&) = delete;

    [[nodiscard]] const std::string& DeviceName() const { return _deviceName; }
    // Makes this the context that OpenAL calls go to (they address the current one).
    void MakeCurrent() const;

private:
    // Declared in this order so that the context goes before its device.
    std::unique_ptr<ALCdevice, DeviceCloser> _device;
    std::unique_ptr<ALCcontext, ContextDestroyer> _context;
    std::string _deviceName;
};

} // namespace Engine
