#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/Localization/TextType.h"

#include <string>
#include <string_view>

namespace Engine {
class GameObject;
}

namespace Localization {

// The one text element of an object, whatever its kind. The UI label draws rich text itself, so it is
// the only kind found; the others stay for tables and data that name them.
class TextObject {
public:
    TextObject() = default;
    explicit TextObject(const Engine::GameObject& owner);

    [[nodiscard]] TextType Type() const { return _element ? _type : TextType::None; }
    [[nodiscard]] bool HasText() const { return static_cast<bool>(_element); }
    // Empty when there is no element (or it is gone); writing then does nothing.
    [[nodiscard]] std::string Text() const;
    void SetText(std::string_view text) const;
    void Delete();

private:
    TextType _type = TextType::None;
    Engine::Ref<Engine::Text> _element;
};

} // namespace Localization
