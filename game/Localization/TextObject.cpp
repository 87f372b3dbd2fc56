/*
 * Finds the owner's text component once, at construction, and reads or writes it through a
 * reference that is checked at each use.
 */
#include "game/Localization/TextObject.h"

#include "engine/core/GameObject.h"

namespace Localization {

TextObject::TextObject(const Engine::GameObject& owner) : _element(owner.GetComponent<Engine::Text>()) {
    if (_element) {
        _type = TextType::UIText;
    }
}

std::string TextObject::Text() const {
    const Engine::Text* element = _element.Get();
    return element != nullptr ? element->text : std::string();
}

void TextObject::SetText(std::string_view text) const {
    if (Engine::Text* element = _element.Get()) {
        element->text = text;
    }
}

void TextObject::Delete() {
    // Drops the reference only, so later reads give an empty string and writes do nothing.
    _element = nullptr;
    _type = TextType::None;
}

} // namespace Localization
