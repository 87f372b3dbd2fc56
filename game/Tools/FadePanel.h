#pragma once

#include "engine/core/Component.h"

#include <functional>

namespace Engine {
class CanvasGroup;
}

namespace Tools {

// Fades a panel's canvas group in or out on real time, so it also fades while the game is paused.
class FadePanel : public Engine::Component {
public:
    static constexpr float FadeDuration = 0.15F;

    Engine::CanvasGroup* canvasGroup = nullptr;

    void HidePanel(std::function<void()> callback = {});
    void ShowPanel(std::function<void()> callback = {});

protected:
    void Awake() override;

private:
    void FadeTo(float alpha, std::function<void()> callback);
};

} // namespace Tools
