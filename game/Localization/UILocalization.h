#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/Localization/TextObject.h"

#include <string>
#include <string_view>

namespace Localization {

// Keeps the text element of its object showing the translation of Key, in the current language.
class UILocalization : public Engine::Component {
public:
    std::string Key;
    // Set when the text is written by code instead; the element is then left alone.
    bool IsCustomLocalization = false;

    virtual void Localize();
    void Localize(std::string_view key);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    TextObject _textObject;

private:
    Engine::Subscription _onChange;
};

} // namespace Localization
