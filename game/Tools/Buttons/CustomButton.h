#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/Services/ServicePtr.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Button;
class CanvasGroup;
class Text;
} // namespace Engine
namespace Services::AudioService {
class IAudioService;
}

namespace Tools::Buttons {

// The game's button: a click sound, listeners in three kinds (plain, with a number, with a text) and optional
// delays that keep it from being pressed twice. Sits beside an engine button and a canvas group.
class CustomButton : public Engine::Component {
public:
    bool withText = false;
    Engine::Button* button = nullptr;
    Engine::CanvasGroup* canvasGroup = nullptr;
    Engine::Text* buttonText = nullptr;
    Engine::Event<> action;
    Engine::Event<int> actionIntCallback;
    Engine::Event<std::string> actionStringCallback;
    bool interactable = true;

    // Once only: takes the audio service and starts listening to the engine button.
    CustomButton& Init();
    CustomButton& AddListener(std::function<void()> listener);
    CustomButton& AddAsyncListener(std::function<void()> listener) {
        return AddListener(std::move(listener));
    }
    // The value replaces any given before; every number listener receives the last one.
    CustomButton& AddListenerWithCallback(int value, std::function<void(int)> listener);
    virtual CustomButton& AddListenerWithCallback(std::string value,
                                                  std::function<void(std::string)> listener);
    CustomButton& SetInteractableDelay(float delay);
    // 0 means the length of the click sound, so the click is heard whole before the action.
    CustomButton& SetInvokeDelay(float delay);
    void SetInteractable(bool value);
    void RemoveListeners();
    void SetText(std::string text);
    void SetLocalTextKey(std::string_view /*key*/) {}
    void SetLocalTextKeyWithReplace(std::string_view /*key*/, std::string_view /*replace*/,
                                    std::string_view /*value*/) {}

protected:
    void Awake() override;
    void OnDestroy() override { RemoveListeners(); }

private:
    void OnPress();
    void RunListeners();
    Engine::Task<> InvokeAfterDelay();
    Engine::Task<> BlockForDelay();

    std::vector<Engine::Subscription> _listeners;
    Engine::Subscription _press;
    bool _isIteractableDelayed = false;
    bool _isInvokeDelayed = false;
    bool _init = false;
    int _intValue = 0;
    std::string _stringValue;
    Services::ServicePtr<Services::AudioService::IAudioService> _audioService;
    float _delay = 0.0F;
    float _InvokeDelay = 0.0F;
    Engine::CoroutineHandle _coroutine;
    Engine::CoroutineHandle _invokeCoroutine;
};

} // namespace Tools::Buttons
