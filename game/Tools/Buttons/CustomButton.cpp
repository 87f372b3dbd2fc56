/*
 * Turns a press of the engine button into a click sound and calls to the registered listeners.
 * Init connects the press to OnPress, which either runs the listeners at once, optionally blocking
 * the button for a while, or blocks it first and runs them after a delay. Init also fetches the
 * audio service, so it must come before SetInvokeDelay(0), which reads the clip length from it.
 * RemoveListeners undoes the wiring and also runs on destruction.
 */
#include "game/Tools/Buttons/CustomButton.h"

#include "engine/core/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/Services/AllServices.h"
#include "game/Services/AudioService/IAudioService.h"

namespace Tools::Buttons {

using Services::AudioService::IAudioService;
using Services::AudioService::SoundName;

void CustomButton::Awake() {
    // A reference assigned beforehand is kept; only an empty one is looked up on the same object.
    if (!button) {
        button = GetGameObject().GetComponent<Engine::Button>();
    }
    if (!canvasGroup) {
        canvasGroup = GetGameObject().GetComponent<Engine::CanvasGroup>();
    }
}

CustomButton& CustomButton::Init() {
    // Guards against a second subscription, which would run OnPress twice per press.
    if (_init) {
        return *this;
    }
    _init = true;
    _audioService = Services::AllServices::Container().Single<IAudioService>();
    if (button) {
        _press = button->onClick.Subscribe([this] { OnPress(); });
    }
    return *this;
}

CustomButton& CustomButton::AddListener(std::function<void()> listener) {
    // The subscription is stored so that RemoveListeners can drop it later.
    _listeners.push_back(action.Subscribe(std::move(listener)));
    return *this;
}

CustomButton& CustomButton::AddListenerWithCallback(int value, std::function<void(int)> listener) {
    _intValue = value;
    _listeners.push_back(actionIntCallback.Subscribe(std::move(listener)));
    return *this;
}

CustomButton& CustomButton::AddListenerWithCallback(std::string value,
                                                    std::function<void(std::string)> listener) {
    _stringValue = std::move(value);
    _listeners.push_back(actionStringCallback.Subscribe(std::move(listener)));
    return *this;
}

CustomButton& CustomButton::SetInteractableDelay(float delay) {
    _isIteractableDelayed = true;
    _delay = delay;
    return *this;
}

CustomButton& CustomButton::SetInvokeDelay(float delay) {
    _isInvokeDelayed = true;
    // With 0 the wait is the click's own length; 0.3 is used as given.
    _InvokeDelay = delay == 0.0F ? _audioService->GetAudioClipLenght(SoundName::ButtonClick) : delay;
    return *this;
}

void CustomButton::SetInteractable(bool value) {
    interactable = value;
    // The engine button says so too, so whoever looks at it (a tapper, the button's look) can tell.
    if (button) {
        button->SetInteractable(value);
    }
    if (canvasGroup) {
        // A disabled button is drawn at half opacity and stops blocking raycasts.
        canvasGroup->alpha = value ? 1.0F : 0.5F;
        canvasGroup->blocksRaycasts = value;
    }
}

void CustomButton::RemoveListeners() {
    _press.Reset();
    _listeners.clear();
    // Lets a later Init subscribe again instead of returning early.
    _init = false;
    StopCoroutine(_coroutine);
    StopCoroutine(_invokeCoroutine);
}

void CustomButton::SetText(std::string text) {
    if (buttonText) {
        buttonText->text = std::move(text);
    }
}

void CustomButton::OnPress() {
    if (_audioService) {
        _audioService->Play(SoundName::ButtonClick);
    }
    // The invoke delay wins when both delays are set: the return skips BlockForDelay, as
    // InvokeAfterDelay does its own blocking.
    if (_isInvokeDelayed) {
        _invokeCoroutine = StartCoroutine(InvokeAfterDelay());
        return;
    }
    if (_isIteractableDelayed) {
        _coroutine = StartCoroutine(BlockForDelay());
    }
    RunListeners();
}

// Each press raises all three events, whichever kinds of listener were added.
void CustomButton::RunListeners() {
    action.Raise();
    actionIntCallback.Raise(_intValue);
    actionStringCallback.Raise(_stringValue);
}

Engine::Task<> CustomButton::InvokeAfterDelay() {
    SetInteractable(false);
    co_await Engine::Delay(_InvokeDelay);
    // Listeners run while the button is still disabled; it is enabled again once they return.
    RunListeners();
    SetInteractable(true);
}

Engine::Task<> CustomButton::BlockForDelay() {
    SetInteractable(false);
    co_await Engine::Delay(_delay);
    SetInteractable(true);
}

} // namespace Tools::Buttons
