/*
 * Bridges the browser's motion events to C++ through one object on the page, Module.korvaneMotion.
 * The constructor installs the listeners, event handlers then overwrite the stored reading
 * whenever a complete one arrives, and Latest copies it out without waiting. The C++ object holds
 * no state of its own, so its lifetime only brackets that of the page's listeners.
 */
#include "engine/platform/web/DeviceMotion.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {

// The page keeps the latest reading in Module.korvaneMotion; the game reads it once a frame.
// clang-format off
EM_JS(void, korvane_motion_start, (), {
    if (typeof DeviceMotionEvent === 'undefined') return;
    const motion = { reading: null, asking: false };
    motion.onMotion = (event) => {
        const a = event.accelerationIncludingGravity;
        // A desktop browser may send one event with no values.
        if (a && a.x !== null && a.y !== null && a.z !== null) motion.reading = [a.x, a.y, a.z];
    };
    motion.listen = () => addEventListener('devicemotion', motion.onMotion);
    motion.stopAsking = () => {
        removeEventListener('touchend', motion.ask, true);
        removeEventListener('click', motion.ask, true);
    };
    motion.ask = () => {
        if (motion.asking) return;
        motion.asking = true;
        DeviceMotionEvent.requestPermission().then((answer) => {
            motion.stopAsking();
            if (answer === 'granted') motion.listen();
            else console.log('korvane: no shakes: the motion sensor was not allowed');
        }, (error) => {
            // Not taken as a gesture's request: the next touch asks again.
            motion.asking = false;
            console.warn('korvane: the motion sensor could not be asked for: ' + error);
        });
    };
    if (typeof DeviceMotionEvent.requestPermission === 'function') {
        // One tap can raise both touchend and click; the asking flag lets only the first of them
        // make a request while it is pending.
        addEventListener('touchend', motion.ask, true);
        addEventListener('click', motion.ask, true);
    } else {
        motion.listen();
    }
    Module.korvaneMotion = motion;
});

// Returns early where start found no DeviceMotionEvent and so stored nothing. Removing a listener
// that was never added does nothing, so the same steps serve pages that had to ask and pages that
// did not.
EM_JS(void, korvane_motion_stop, (), {
    const motion = Module.korvaneMotion;
    if (!motion) return;
    motion.stopAsking();
    removeEventListener('devicemotion', motion.onMotion);
    delete Module.korvaneMotion;
});

// Returns 0 and leaves the buffer alone until a reading exists. HEAPF32 is indexed in floats, so
// the byte address is divided by 4: address 4096 becomes index 1024. The buffer must hold three
// floats.
EM_JS(int, korvane_motion_read, (float* into), {
    const reading = Module.korvaneMotion && Module.korvaneMotion.reading;
    if (!reading) return 0;
    HEAPF32.set(reading, into >> 2);
    return 1;
});
// clang-format on

} // namespace

namespace Engine {

DeviceMotion::DeviceMotion() {
    korvane_motion_start();
}

DeviceMotion::~DeviceMotion() {
    korvane_motion_stop();
}

std::optional<std::array<float, 3>> DeviceMotion::Latest() const {
    std::array<float, 3> reading{};
    if (korvane_motion_read(reading.data()) == 0) {
        return std::nullopt;
    }
    return reading;
}

} // namespace Engine
#endif
