#pragma once

#include "game/Localization/UILocalization.h"

#include <string>
#include <vector>

namespace Localization {

// A text made of several translations: Key is a pattern such as "{0}\n{1}" and placeholder i shows
// the translation of Keys[i].
class UILocalizationKeys : public UILocalization {
public:
    std::vector<std::string> Keys;

    using UILocalization::Localize;
    void Localize() override;
};

} // namespace Localization
