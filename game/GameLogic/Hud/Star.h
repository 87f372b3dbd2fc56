#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Services/AudioService/IAudioService.h"
#include "game/Services/ServicePtr.h"

#include <string_view>

namespace Engine {
class Animator;
}

namespace GameLogic {

// One star of the time bar: it pops in with a chime when the time left is enough for it and fades out with a
// softer sound when it no longer is.
class Star final : public Engine::Component {
public:
    static constexpr std::string_view AppearState = "Stars-appear";
    static constexpr std::string_view HideState = "Stars-Hide";

    Engine::Ref<Engine::Animator> animator;

    void SetActive(bool value);
    [[nodiscard]] bool IsShown() const { return _isShown; }

protected:
    void Awake() override;

private:
    bool _isShown = true;
    Services::ServicePtr<Services::AudioService::IAudioService> _audioService;
};

} // namespace GameLogic
