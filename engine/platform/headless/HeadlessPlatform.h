#pragma once

#include "engine/platform/IPlatform.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// No window and no sound: every frame lasts a fixed 1/60 s, and tests (and the bot) inject what a player
// would do. Injected events arrive with the next frame.
class HeadlessPlatform : public IPlatform {
public:
    static constexpr double FixedDelta = 1.0 / 60.0;

    [[nodiscard]] bool IsHeadless() const override { return true; }
    void PollEvents(PlatformEvents& events) override;
    double NextFrameDelta() override { return FixedDelta; }
    // Offline unless told otherwise, so that no run depends on the machine's network.
    [[nodiscard]] bool IsInternetReachable() const override { return _internetReachable; }
    void SetInternetReachable(bool reachable) { _internetReachable = reachable; }
    // No system to hand a link to: the links are kept, in order, for the runs that check what was opened.
    bool OpenURL(std::string_view url) override {
        _openedLinks.emplace_back(url);
        return true;
    }
    [[nodiscard]] const std::vector<std::string>& OpenedLinks() const { return _openedLinks; }

    void InjectFocus(bool hasFocus) { _pending.focusChanges.push_back(hasFocus); }
    void InjectQuit() { _pending.quitRequested = true; }
    // A key pressed in the next frame and released in the one after, as a quick tap of it.
    void InjectKeyPress(KeyCode key) {
        _pending.keys.push_back({key, true});
        _keysTapped.push_back(key);
    }
    // The primary pointer moves to a screen point (pixels, bottom-left origin).
    void InjectPointerMove(Vector2 position) { _pending.pointerPosition = position; }
    void InjectButton(int button, bool pressed) { _pending.buttons.push_back({button, pressed}); }
    // A click or touch: down at a point in the next frame, up in the one after.
    void InjectTap(Vector2 position) {
        InjectPointerMove(position);
        InjectButton(0, true);
        _buttonsTapped.push_back(0);
    }
    void InjectAcceleration(Vector3 acceleration) { _pending.acceleration = acceleration; }
    // Wheel notches turned in the next frame; positive y is up.
    void InjectScroll(Vector2 notches) { _pending.scroll += notches; }

private:
    PlatformEvents _pending;
    std::vector<KeyCode> _keysTapped;
    std::vector<KeyCode> _keysReleasing;
    std::vector<int> _buttonsTapped;
    std::vector<int> _buttonsReleasing;
    bool _internetReachable = false;
    std::vector<std::string> _openedLinks;
};

} // namespace Engine
