#pragma once

#include "engine/platform/headless/HeadlessPlatform.h"

namespace Launcher {

// The headless platform with the view size a window would have had (--window), so that layouts and
// screen-point rays of a headless run match a windowed one.
class SizedHeadlessPlatform final : public Engine::HeadlessPlatform {
public:
    SizedHeadlessPlatform(int width, int height) : _width(width), _height(height) {}

    [[nodiscard]] int ScreenWidth() const override { return _width; }
    [[nodiscard]] int ScreenHeight() const override { return _height; }

private:
    int _width;
    int _height;
};

} // namespace Launcher
