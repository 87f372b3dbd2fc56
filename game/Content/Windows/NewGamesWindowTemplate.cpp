/*
 * Builds the window that offers two other games and registers it as a template. Registration gives
 * Build to the resource store under Path, then loads the template back by that path and wraps it
 * for NewGamesWindow. Build lays out the card, adds the window component to the root and stores
 * the parts it makes in that component's fields, calling Slot once for each picture. The info text
 * and the captions under the pictures start empty.
 */
#include "game/Content/Windows/NewGamesWindowTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/LookPalette.h"
#include "game/Content/Look/LookSprites.h"
#include "game/Content/Look/UiRect.h"
#include "game/Content/Windows/LevelWindowLook.h"
#include "game/UIManagement/GameWindows/NewGame/NewGameEntity.h"
#include "game/UIManagement/GameWindows/NewGame/NewGamesWindow.h"

namespace Content::Windows {

namespace {

using Engine::RectTransform;
using Look::UiRect;
using UIManagement::GameWindows::NewGame::GameType;
using UIManagement::GameWindows::NewGame::NewGameEntity;
using UIManagement::GameWindows::NewGame::NewGamesWindow;
namespace Metrics = Look::LookMetrics;

constexpr const char* Path = "UIManagement/Windows/NewGamesWindow";
constexpr float InfoHeight = 170.0F;
// The slots start one gap under the text band, which begins at the body's top, so a change of
// InfoHeight moves them and the card's height too.
constexpr float SlotsTop = InfoHeight + Metrics::Gap;
constexpr float PictureSize = 340.0F;
constexpr float CaptionHeight = 70.0F;
constexpr float CaptionWidth = 390.0F;
// The picture's 340 and the caption's 70 make 410, plus the small gap between them. Build adds
// SlotsTop and one more gap to get the height of the card's body.
constexpr float SlotsHeight = PictureSize + Metrics::SmallGap + CaptionHeight;
constexpr float CardWidth = 900.0F;

// A slot: the picture on a button named as the window's field, and the game's title under it.
Engine::Ref<NewGameEntity> Slot(RectTransform& band, const char* name, float side) {
    Look::ButtonParts parts = Look::ButtonBuilder::Round(band, {}, Look::LookPalette::SecondaryLip);
    Engine::GameObject& object = parts.rect->GetGameObject();
    object.SetName(name);
    // The side is the horizontal anchor in the band: 0 puts the slot at the left edge, 1 at the
    // right.
    UiRect::Pin(*parts.rect, {side, 1.0F}, {0.0F, 0.0F}, {PictureSize, PictureSize});
    parts.look->face->preserveAspect = true;

    RectTransform& caption = UiRect::Create(*parts.rect, "title");
    // Anchored to the picture's bottom edge and moved down by half the caption's height, 35, plus
    // the small gap. The title therefore hangs below the button although it is its child.
    UiRect::Pin(caption, {0.5F, 0.0F}, {0.0F, -(0.5F * CaptionHeight + Metrics::SmallGap)},
                {CaptionWidth, CaptionHeight});
    auto& entity = object.AddComponent<NewGameEntity>();
    entity.button = LevelWindowLook::GameButton(parts);
    entity.image = parts.look->face;
    entity.title = LevelWindowLook::Label(caption, "", Look::TextRole::Body);
    return entity;
}

void Build(Engine::GameObject& root) {
    // The title and the text are the payload's: filled when the window opens.
    const Look::CardParts card = LevelWindowLook::Frame(
        root, "newModeWindowTitle",
        {CardWidth, Look::CardBuilder::HeightFor(SlotsTop + SlotsHeight + Metrics::Gap)});
    RectTransform& body = *card.body;
    auto& window = root.AddComponent<NewGamesWindow>();
    const Look::ButtonParts close = Look::ButtonBuilder::Close(*card.rect);
    close.rect->GetGameObject().SetName("CloseButton");
    UiRect::Pin(*close.rect, {1.0F, 1.0F}, {-28.0F, -28.0F}, close.rect->SizeDelta());
    window.SetUp(UIManagement::UIWindows::Animations::AnimationId::FadeAndScale, true, close.button.Get());
    card.title->GetGameObject().SetName("titleText");
    window.titleText = card.title;

    RectTransform& infoBand = LevelWindowLook::Band(body, "infoText", 0.0F, InfoHeight);
    window.infoText = LevelWindowLook::Label(infoBand, "", Look::TextRole::Body);

    RectTransform& slots = UiRect::Create(body, "Games");
    UiRect::TopBand(slots, SlotsTop, SlotsHeight, 10.0F);
    window.first = Slot(slots, "first", 0.0F);
    window.second = Slot(slots, "second", 1.0F);
    // One entry for each of the two slots, pairing a game's type with the name of its picture.
    window.games = {{GameType::QuillmoorTiles, std::string(Look::LookSprites::GameQuillmoorTiles), false},
                    {GameType::FennickOrchard, std::string(Look::LookSprites::GameFennickOrchard), false}};
}

} // namespace

UIManagement::UIWindows::Factory::WindowTemplate RegisterNewGamesWindow(Engine::ResourceStore& resources) {
    // The registration has to come first, as the load below asks for the template by the same
    // path.
    resources.RegisterTemplate(Path, Build);
    return UIManagement::UIWindows::Factory::WindowTemplate::Of<NewGamesWindow>(
        Engine::Resources::Load<Engine::Template>(Path));
}

} // namespace Content::Windows
