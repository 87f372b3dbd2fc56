#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

#include <string>

namespace Localization {

// Writes the translation of key, with "{0}" replaced by replaceValue, into text once when it starts;
// a later change of language does not rewrite it.
class UILocalizationWithReplace : public Engine::Component {
public:
    Engine::Ref<Engine::Text> text;
    std::string key;
    std::string replaceValue;

protected:
    void Start() override;
};

} // namespace Localization
