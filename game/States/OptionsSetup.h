#pragma once

namespace States {

// Process-wide engine options, fixed once at start-up.
class OptionsSetup {
public:
    static void Setup();
};

} // namespace States
