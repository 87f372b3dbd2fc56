#pragma once

#include "engine/core/Ref.h"

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine
namespace UILogic {
class CoinCounter;
}

namespace Content::Lobby {

// Makes the coins pill of a screen a counter that shows coins arriving: the coin icon jumps and "+N" rises
// in green from under the pill (of that height), readable on the screens' warm sky.
Engine::Ref<UILogic::CoinCounter> AttachCoinCounter(Engine::RectTransform& pill,
                                                    Engine::Ref<Engine::Text> text,
                                                    Engine::Ref<Engine::RectTransform> coin,
                                                    float pillHeight);

} // namespace Content::Lobby
