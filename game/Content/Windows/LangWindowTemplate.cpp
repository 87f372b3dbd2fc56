/*
 * Builds the language window, one row for each language, and registers the builder as a template
 * under its path. Each row is a button with a flag, a name and a check mark, tied together by a
 * LanguageButton component that the window holds in a field. The title and the row labels carry
 * their translation keys, because the language can change while this window is on screen. The
 * card's height is worked out from the same metrics that place the rows, so the two have to change
 * together.
 */
#include "game/Content/Windows/LangWindowTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Content/Look/ButtonBuilder.h"
#include "game/Content/Look/CardBuilder.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/LookSprites.h"
#include "game/Content/Look/UiRect.h"
#include "game/Content/Windows/LevelWindowLook.h"
#include "game/Content/Windows/LocalizedLook.h"
#include "game/Localization/StringExtension.h"
#include "game/UIManagement/GameWindows/LangWindow.h"
#include "game/UIManagement/GameWindows/Settings/LanguageButton.h"

#include <string>

namespace Content::Windows {

namespace {

using Engine::RectTransform;
using Look::UiRect;
using UIManagement::GameWindows::LangWindow;
using UIManagement::GameWindows::Settings::LanguageButton;
namespace Metrics = Look::LookMetrics;
namespace Sprites = Look::LookSprites;

constexpr const char* Path = "UIManagement/Windows/LangWindow";
// Counts twice: as the first row's offset and, doubled, in the card's height, where it makes up 40
// units of margin.
constexpr float ListTop = 20.0F;
// As tall as the two buttons need, with the list's own margin under them as above.
const Engine::Vector2 CardSize{
    820.0F, Look::CardBuilder::HeightFor(2.0F * ListTop + 2.0F * Metrics::ButtonHeight + Metrics::Gap)};
constexpr float RowWidth = 620.0F;
constexpr float MarkSize = 70.0F;

// A language's button, named as its field: the flag and the language's name, with the check mark on its
// right that grows in while the language is chosen.
Engine::Ref<LanguageButton> Language(RectTransform& body, const char* field, std::string_view language,
                                     const char* textKey, std::string_view flag, float top) {
    // The band gives the row its height and place, and NamedButton centres the button in it, so
    // the button needs no pin of its own.
    RectTransform& band =
        LevelWindowLook::Band(body, std::string(field) + " row", top, Metrics::ButtonHeight);
    Look::ButtonParts parts =
        LevelWindowLook::NamedButton(band, field, Look::ButtonKind::Secondary, textKey, flag, RowWidth);
    // NamedButton translates the key only once, as it builds the label; this keeps the label in
    // step with later changes of language.
    LocalizedLook::Follow(parts.label, textKey);

    RectTransform& markRect = UiRect::Create(*parts.rect, "mark");
    UiRect::Pin(markRect, {1.0F, 0.5F}, {-24.0F, 0.0F}, {MarkSize, MarkSize});
    auto& mark = markRect.GetGameObject().AddComponent<Engine::Image>();
    mark.sprite = std::string(Sprites::Check);
    mark.preserveAspect = true;
    // The mark lies over the button and must not catch the presses meant for it.
    mark.raycastTarget = false;

    auto& button = parts.rect->GetGameObject().AddComponent<LanguageButton>();
    button.button = parts.button.Get();
    button.canvasGroup = parts.canvasGroup.Get();
    button.buttonText = parts.label.Get();
    // This is the language's value from LangWindow, not the object's name, which NamedButton has
    // already set to the field's name.
    button.name = std::string(language);
    // The whole object is handed over, not just its image.
    button.mark = markRect.GetGameObject();
    return button;
}

void Build(Engine::GameObject& root) {
    const Look::CardParts card = LevelWindowLook::Frame(root, "langWindowTitle", CardSize);
    LocalizedLook::Follow(card.title, "langWindowTitle");
    RectTransform& body = *card.body;
    auto& window = root.AddComponent<LangWindow>();
    const Look::ButtonParts close = Look::ButtonBuilder::Close(*card.rect);
    close.rect->GetGameObject().SetName("CloseButton");
    UiRect::Pin(*close.rect, {1.0F, 1.0F}, {-28.0F, -28.0F}, close.rect->SizeDelta());
    window.SetUp(UIManagement::UIWindows::Animations::AnimationId::FadeAndScale, true, close.button.Get());
    window.title = card.title;

    window.english =
        Language(body, "english", LangWindow::English, "languageEnglish", Sprites::FlagEnglish, ListTop);
    // One button and one gap below the first row, which matches the sum in CardSize. A third
    // language would need another such step here and another button and gap in the card's height.
    window.russian = Language(body, "russian", LangWindow::Russian, "languageRussian", Sprites::FlagRussian,
                              ListTop + Metrics::ButtonHeight + Metrics::Gap);
}

} // namespace

UIManagement::UIWindows::Factory::WindowTemplate RegisterLangWindow(Engine::ResourceStore& resources) {
    resources.RegisterTemplate(Path, Build);
    return UIManagement::UIWindows::Factory::WindowTemplate::Of<LangWindow>(
        Engine::Resources::Load<Engine::Template>(Path));
}

} // namespace Content::Windows
