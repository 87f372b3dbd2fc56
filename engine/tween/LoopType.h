#pragma once

namespace Engine {

// How a looping tween starts its next loop: from the start again, or backwards from where it ended.
enum class LoopType { Restart, Yoyo };

} // namespace Engine
