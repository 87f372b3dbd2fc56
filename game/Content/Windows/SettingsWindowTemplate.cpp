/*
 * Assembles the settings window and registers it as a template. Build frames the card, adds the
 * window component to the root and then stacks the rows from top to bottom, storing the toggles
 * and buttons in the component's fields as they are made. Link and BuildLanguage produce the parts
 * that need more than a plain switch. The row order on screen is the order of the calls in Build,
 * and the card is fitted to them at the end.
 */
#include "game/Content/Windows/SettingsWindowTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Content/Look/ButtonBuilder.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/LookSprites.h"
#include "game/Content/Look/UiRect.h"
#include "game/Content/Windows/LevelWindowLook.h"
#include "game/Content/Windows/LocalizedLook.h"
#include "game/Content/Windows/SettingSwitchLook.h"
#include "game/Localization/StringExtension.h"
#include "game/UIManagement/GameWindows/NewGame/LinksLibrary.h"
#include "game/UIManagement/GameWindows/Settings/LanguageSetting.h"
#include "game/UIManagement/GameWindows/SettingsWindow.h"

#include <string>

namespace Content::Windows {

namespace {

using Engine::RectTransform;
using Look::UiRect;
using UIManagement::GameWindows::SettingsWindow;
using UIManagement::GameWindows::Settings::LanguageSetting;
namespace Metrics = Look::LookMetrics;
namespace Sprites = Look::LookSprites;

constexpr const char* Path = "UIManagement/Windows/SettingsWindow";
// The card's height follows its rows (CardFit): only its width is fixed.
constexpr Engine::Vector2 CardSize{900.0F, 1200.0F};
// Shared by the four link buttons and the language button, so the buttons on the right keep one
// width from row to row.
constexpr float LinkWidth = 380.0F;

// One button of a two-button band. The value of side is the horizontal anchor, 0 for the left end
// and 1 for the right, so two calls with 0 and 1 fill a band. A null textKey makes a button with
// an icon and no caption, and then there is no label to keep translated.
Engine::Ref<Tools::Buttons::CustomButton> Link(RectTransform& band, const char* name, const char* textKey,
                                               std::string_view sprite, float side) {
    Look::ButtonParts parts = LevelWindowLook::NamedButton(band, name, Look::ButtonKind::Secondary,
                                                           textKey ? textKey : "", sprite, LinkWidth);
    // NamedButton has already given the rect its size, so the size is read back and only the place
    // changes.
    UiRect::Pin(*parts.rect, {side, 0.5F}, {0.0F, 0.0F}, parts.rect->SizeDelta());
    if (textKey) {
        LocalizedLook::Follow(parts.label, textKey);
    }
    return LevelWindowLook::GameButton(parts);
}

// The language row: its localized label on the left, the button with the current flag and name on the right.
Engine::Ref<LanguageSetting> BuildLanguage(RectTransform& rows) {
    RectTransform& band = LevelWindowLook::Band(rows, "Language row", 0.0F, Metrics::ButtonHeight);
    RectTransform& labelRect = UiRect::Create(band, "Language label");
    // The label starts 40 from the left and stops 460 short of the right edge: 380 for the button,
    // 40 for its inset and 40 of air between the two.
    UiRect::Fill(labelRect, 40.0F, 0.0F, 460.0F, 0.0F);
    const Engine::Ref<Engine::Text> label = LevelWindowLook::Label(
        labelRect, Localization::StringExtension::Translate("settingsLanguage"), Look::TextRole::Body);
    label->alignment = Engine::TextAlignment::MiddleLeft;
    LocalizedLook::Follow(label, "settingsLanguage");

    // "English" and its flag are what the button is built with, and both belong to the first entry
    // of the types list below.
    Look::ButtonParts parts =
        Look::ButtonBuilder::Create(band, Look::ButtonKind::Primary, "English", Sprites::FlagEnglish);
    parts.rect->GetGameObject().SetName("langBtn");
    UiRect::Pin(*parts.rect, {1.0F, 0.5F}, {-40.0F, 0.0F}, {LinkWidth, parts.rect->SizeDelta().y});
    // With the pivot on the right edge, the -40 above counts from the button's own edge and the
    // button reaches 380 leftwards from there.
    parts.rect->SetPivot({1.0F, 0.5F});
    auto& setting = parts.rect->GetGameObject().AddComponent<LanguageSetting>();
    setting.button = parts.button.Get();
    setting.canvasGroup = parts.canvasGroup.Get();
    setting.buttonText = parts.label.Get();
    setting.image = parts.icon;
    // Pairs of flag sprite and language name; the sprite has to be one the icon can show, the name
    // is what the button reads.
    setting.types = {{std::string(Sprites::FlagEnglish), "English"},
                     {std::string(Sprites::FlagRussian), "Russian"}};
    return setting;
}

// Runs on the root of a window being made. The component is added before the rows because each
// part is stored in it as soon as it is built.
void Build(Engine::GameObject& root) {
    const Look::CardParts card = LevelWindowLook::Frame(root, "settingsWindowTitle", CardSize);
    LocalizedLook::Follow(card.title, "settingsWindowTitle");
    card.title->GetGameObject().SetName("title");
    RectTransform& rows = LevelWindowLook::StackedRows(card, Metrics::SmallGap, 0.0F);
    auto& window = root.AddComponent<SettingsWindow>();
    // Made on the card itself and not among the rows, so it takes no room in the stack and can sit
    // on the corner.
    const Look::ButtonParts close = Look::ButtonBuilder::Close(*card.rect);
    close.rect->GetGameObject().SetName("CloseButton");
    UiRect::Pin(*close.rect, {1.0F, 1.0F}, {-28.0F, -28.0F}, close.rect->SizeDelta());
    // SetUp is handed the close button, which is why that button is built first.
    window.SetUp(UIManagement::UIWindows::Animations::AnimationId::FadeAndScale, true, close.button.Get());
    // The studio's addresses come from the links configuration, read as each window is made.
    const auto addresses = UIManagement::GameWindows::NewGame::LinksLibrary::Load();
    window.emailSupport = addresses.SupportMailbox();
    window.rateURL = addresses.StorePagePrefix();
    window.packageIdentifier = addresses.PackageIdentifier();

    window.music = SettingSwitchLook::Create(rows, "music", "settingsMusic");
    window.sound = SettingSwitchLook::Create(rows, "sound", "settingsSound");
    window.vibration = SettingSwitchLook::CreateVibration(rows);
    LevelWindowLook::Spacer(rows, Metrics::Gap);
    window.langBtn = BuildLanguage(rows);
    LevelWindowLook::Spacer(rows, Metrics::Gap);

    RectTransform& links = LevelWindowLook::Band(rows, "Links", 0.0F, Metrics::ButtonHeight);
    window.moreGamesBtn = Link(links, "moreGamesBtn", "moreGamesWindowTitle", Sprites::Games, 0.0F);
    window.rateBtn = Link(links, "rateBtn", "rateUsWindowButton", Sprites::Star, 1.0F);
    // No text of the game names feedback or privacy: a mail sign and a lock do.
    LevelWindowLook::Spacer(rows, 0.0F);
    RectTransform& more = LevelWindowLook::Band(rows, "More links", 0.0F, Metrics::ButtonHeight);
    // Built directly and not through Link, because its caption is a fixed sign with no key to
    // translate and no sprite.
    Look::ButtonParts feedback =
        Look::ButtonBuilder::Create(more, Look::ButtonKind::Secondary, std::string(1, '@'));
    feedback.rect->GetGameObject().SetName("feedbackBtn");
    // The width has to be set before Pin, which is given this same size back.
    feedback.rect->SetSizeDelta({LinkWidth, feedback.rect->SizeDelta().y});
    UiRect::Pin(*feedback.rect, {0.0F, 0.5F}, {0.0F, 0.0F}, feedback.rect->SizeDelta());
    window.feedbackBtn = LevelWindowLook::GameButton(feedback);
    window.privacyPolicy = Link(more, "privacyPolicy", nullptr, Sprites::Lock, 1.0F);
    // Called when the last row is in, so that the height covers the full stack.
    LevelWindowLook::FitToRows(card);
}

} // namespace

// The template is registered before it is loaded, since Load looks it up by the same path. The
// result ties the template to SettingsWindow, the component that Build puts on the root.
UIManagement::UIWindows::Factory::WindowTemplate RegisterSettingsWindow(Engine::ResourceStore& resources) {
    resources.RegisterTemplate(Path, Build);
    return UIManagement::UIWindows::Factory::WindowTemplate::Of<SettingsWindow>(
        Engine::Resources::Load<Engine::Template>(Path));
}

} // namespace Content::Windows
