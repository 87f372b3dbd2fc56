/*
 * Targets 60 frames per second, turns multi-touch off and disables the engine logger's output.
 */
#include "game/States/OptionsSetup.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace States {

void OptionsSetup::Setup() {
    Engine::Time::SetTargetFrameRate(60);
    Engine::Input::SetMultiTouchEnabled(false);
    Engine::Logger::Instance().SetLogEnabled(false);
}

} // namespace States
