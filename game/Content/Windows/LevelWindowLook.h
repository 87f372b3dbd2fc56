#pragma once

#include "engine/core/Ref.h"
#include "game/Content/Look/ButtonBuilder.h"
#include "game/Content/Look/CardBuilder.h"
#include "game/Content/Look/LabelBuilder.h"

#include <string>
#include <string_view>

namespace Engine {
class GameObject;
class RectTransform;
class Text;
} // namespace Engine
namespace Tools::Buttons {
class CustomButton;
}

// What the windows of a level's end share: a full-screen root with a white card in the middle of it, and
// buttons whose objects carry the names the window's fields have, so a tapper can find them.
namespace Content::Windows::LevelWindowLook {

// Stretches the root over the windows root and puts a titled card of the given size in its middle.
Look::CardParts Frame(Engine::GameObject& root, std::string_view titleKey, Engine::Vector2 cardSize);

// A band of the card's body, top units below its top edge, across its width.
Engine::RectTransform& Band(Engine::RectTransform& body, std::string name, float top, float height);

// A rect across the top of the card's body whose children stack down from it in their order, a gap apart,
// skipping hidden ones; the card is kept as tall as they need plus `below` units for what is pinned under
// them.
Engine::RectTransform& StackedRows(const Look::CardParts& card, float gap, float below);
// Lays the stacked rows out and fits the card at once, for the window's first frame: called once its rows are
// all made.
void FitToRows(const Look::CardParts& card);
// A fixed space between stacked rows.
void Spacer(Engine::RectTransform& rows, float height);

// A button named as its field, centred in parent at the given width.
Look::ButtonParts NamedButton(Engine::RectTransform& parent, std::string_view name, Look::ButtonKind kind,
                              std::string_view textKey, std::string_view sprite, float width);
// The same with the game's button on it.
Engine::Ref<Tools::Buttons::CustomButton> GameButton(const Look::ButtonParts& parts);

// The button that pays a reward twice for an advert: the advert's icon and "x2" side by side in the middle of
// an accent face, named as its field, centred in parent at the given width.
Look::ButtonParts DoubleButton(Engine::RectTransform& parent, std::string_view name, float width);

// A large icon in a pale disc, centred in a band of the body.
void Emblem(Engine::RectTransform& body, float top, float size, std::string_view sprite);

// The restart and home buttons of a fail window side by side at the bottom of the body; restart in the look
// given (the main action where there is no continue).
struct FailButtons {
    Look::ButtonParts restart;
    Look::ButtonParts home;
};
FailButtons RestartAndHome(Engine::RectTransform& body, Look::ButtonKind restartKind);

// A label of the role in parent, filling it.
Engine::Ref<Engine::Text> Label(Engine::RectTransform& parent, std::string text, Look::TextRole role);

} // namespace Content::Windows::LevelWindowLook
