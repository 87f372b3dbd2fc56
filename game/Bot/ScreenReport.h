#pragma once

#include "engine/core/Event.h"

#include <string>

namespace Engine {
class App;
}

namespace Bot {

// For scripts that play through the window system: a log line "view ..." whenever what a player could tap
// changes, naming the row's kinds ("row:K,K"), how many items are free on the field ("free:N"), each of them
// a tap reaches ("item:KIND:X:Y"), the centre of each cell of the row, left to right ("cell:X:Y"), and each
// button that takes a tap ("button:NAME:X:Y"), at screen points in pixels from the bottom left. It only
// reads the scene; nothing of play goes through it.
class ScreenReport {
public:
    explicit ScreenReport(Engine::App& app);

    // The environment variable that asks for the report; normal play never sets it.
    static constexpr const char* Variable = "KORVANE_SCREEN_REPORT";
    [[nodiscard]] static bool Wanted();

private:
    void OnFrame();
    [[nodiscard]] static std::string Describe();
    // The row's kinds; the count of free items, then those a tap reaches; the buttons that take a tap.
    [[nodiscard]] static std::string Row();
    [[nodiscard]] static std::string Field();
    [[nodiscard]] static std::string Cells();
    [[nodiscard]] static std::string Buttons();

    Engine::Subscription _frameHook;
    std::string _last;
    long _frame = 0;
};

} // namespace Bot
