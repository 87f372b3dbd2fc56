/*
 * Builds the achievements window, a scrolling card of rows, and registers it as a template.
 * RegisterAchievementWindow stores Build under Path; Build makes the frame, the close button and
 * the scroll list, then calls BuildRow once per achievement type. BuildRow assembles the labels,
 * bar, claim button, hidden check and animator of one row and leaves references to them in an
 * AchievementEntity, which Build collects in the window. The animation reaches the check by its
 * object name, so BuildDoneMark and BuildAnimator must agree on that name.
 */
#include "game/Content/Windows/AchievementWindowTemplate.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/resources/ResourceStore.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Content/Look/ButtonBuilder.h"
#include "game/Content/Look/IconBuilder.h"
#include "game/Content/Look/LabelBuilder.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/LookPalette.h"
#include "game/Content/Look/LookSprites.h"
#include "game/Content/Look/ProgressBarBuilder.h"
#include "game/Content/Look/ScrollListBuilder.h"
#include "game/Content/Look/StackLayout.h"
#include "game/Content/Look/UiRect.h"
#include "game/Content/Windows/LevelWindowLook.h"
#include "game/Services/DataManagementService/ProgressTypes.h"
#include "game/UILogic/Achievements/AchievementButton.h"
#include "game/UILogic/Achievements/AchievementEntity.h"
#include "game/UIManagement/GameWindows/AchievementWindow.h"

#include <string>

namespace Content::Windows {

namespace {

using Engine::RectTransform;
using Engine::Vector3;
using Look::UiRect;
using UIManagement::GameWindows::AchievementWindow;
namespace Metrics = Look::LookMetrics;
namespace Palette = Look::LookPalette;
namespace Sprites = Look::LookSprites;

// Registration and loading at the end of the file both use this key, so the two always refer to
// the same template.
constexpr const char* Path = "UIManagement/Windows/AchievementWindow";
// Build hands the whole size to the frame, then keeps the width and replaces the height with one
// that follows the parent's.
constexpr Engine::Vector2 CardSize{980.0F, 1640.0F};
// Above and below the card, so that the level's or the lobby's top band stays in sight.
constexpr float CardMargin = 140.0F;
constexpr float RowHeight = 240.0F;
constexpr float RowPadding = 28.0F;
constexpr float RowRadius = 36.0F;
// BuildRow keeps this width free to the right of the texts and BuildDoneMark centres the check in
// it, so a change here shifts all three.
constexpr Engine::Vector2 GetButtonSize{250.0F, 160.0F};
constexpr float DoneSize = 130.0F;
constexpr Engine::Color DoneRow = Engine::Color::FromHex(0xE5F8DC);
constexpr Engine::Color DoneOutline = Engine::Color::FromHex(0xB8E6A6);

// Puts one line of text into a band that starts top units below info's upper edge. The text starts
// empty, and BuildRow keeps the returned reference in the row's entity.
Engine::Ref<Engine::Text> RowLabel(RectTransform& info, float top, float height, Look::TextRole role,
                                   std::string name) {
    RectTransform& band = UiRect::Create(info, std::move(name));
    UiRect::TopBand(band, top, height, 0.0F);
    return Look::LabelBuilder::Create(band, "", role, Engine::TextAlignment::MiddleLeft);
}

// The claim button: its caption over the reward's coins.
Engine::Ref<UILogic::AchievementButton> BuildGetButton(RectTransform& row) {
    const Look::ButtonParts parts = Look::ButtonBuilder::Create(row, Look::ButtonKind::Primary, "-");
    parts.rect->GetGameObject().SetName("getButton");
    UiRect::Pin(*parts.rect, {1.0F, 0.5F}, {-RowPadding, 0.0F}, GetButtonSize);
    // The casts here are unchecked: the face and the label must be UI objects whose transform is a
    // RectTransform.
    auto& face = static_cast<RectTransform&>(parts.look->face->GetTransform());
    // With a button height of 160 the caption keeps 70 units free below it and 8 above, while the
    // price further down keeps 12 below and 74 above. That splits the face into an upper and a
    // lower line.
    UiRect::Fill(static_cast<RectTransform&>(parts.label->GetTransform()), 16.0F,
                 0.5F * GetButtonSize.y - 10.0F, 16.0F, 8.0F);
    RectTransform& priceRect = UiRect::Create(face, "Price");
    UiRect::Fill(priceRect, 16.0F, 12.0F, 16.0F, 0.5F * GetButtonSize.y - 6.0F);
    // The placeholder goes through the button's own formatter, so it has the same form as the
    // prices that method makes.
    const Engine::Ref<Engine::Text> price = Look::LabelBuilder::Create(
        priceRect, UILogic::AchievementButton::PriceText(0), Look::TextRole::ButtonLabel);
    parts.look->Refresh();

    auto& button = parts.rect->GetGameObject().AddComponent<UILogic::AchievementButton>();
    button.button = parts.button.Get();
    button.canvasGroup = parts.canvasGroup.Get();
    button.buttonText = parts.label.Get();
    button.withText = true;
    button.priceText = price;
    return button;
}

// The completed check, at the button's place; hidden (scaled to nothing) until the row is completed.
void BuildDoneMark(RectTransform& row) {
    // The animator's tracks address this object as "Done"; renaming it here alone would leave them
    // without a target.
    RectTransform& done = UiRect::Create(row, "Done");
    // The inset is 28 + 0.5 * (250 - 130) = 88 from the row's right edge. The check's centre then
    // lies 88 + 65 = 153 units in, the same as the button's at 28 + 125.
    UiRect::Pin(done, {1.0F, 0.5F}, {-RowPadding - 0.5F * (GetButtonSize.x - DoneSize), 0.0F},
                {DoneSize, DoneSize});
    auto& disc = done.GetGameObject().AddComponent<Engine::Image>();
    disc.color = Palette::PrimaryBottom;
    disc.gradientTop = Palette::PrimaryTop;
    // A radius of half the side turns the square image into a circle.
    disc.cornerRadius = 0.5F * DoneSize;
    disc.outlineWidth = Metrics::BadgeOutlineWidth;
    disc.outlineColor = Palette::BadgeOutline;
    disc.shadowColor = Palette::ButtonShadow;
    disc.shadowSoftness = Metrics::ButtonShadowSoftness;
    disc.shadowOffset = {0.0F, -Metrics::ButtonShadowDrop};
    disc.raycastTarget = false;
    const Look::IconParts check = Look::IconBuilder::Create(done, Sprites::Check);
    UiRect::Pin(*check.rect, {0.5F, 0.5F}, {0.0F, 0.0F}, {0.6F * DoneSize, 0.6F * DoneSize});
    // Zero scale hides the mark while its object stays active, so the animation only has to raise
    // the scale to show it.
    done.SetLocalScale(Vector3(0.0F));
}

// "Completed": the check pops in with a bounce and the row turns a soft green.
void BuildAnimator(Engine::GameObject& row, Engine::Image& background) {
    auto& animator = row.AddComponent<Engine::Animator>();
    // A single key at time zero keeps the check at scale zero for as long as this state plays.
    animator.AddState("Idle", "Idle").AddLocalScale("Done", {{0.0F, Vector3(0.0F)}});
    // The colour callback outlives this function, so it captures a Ref by value and not the
    // reference parameter.
    const Engine::Ref<Engine::Image> image = background;
    // The state takes its name from AchievementEntity's constant, so the name is spelled in one
    // place. The scale overshoots to 1.25, dips to 0.92 and settles at 1 after half a second,
    // while the tilt of -30 degrees is gone by 0.3.
    animator
        .AddState(std::string(UILogic::AchievementEntity::CompletedAnimation),
                  std::string(UILogic::AchievementEntity::CompletedAnimation))
        .AddLocalScale(
            "Done",
            {{0.0F, Vector3(0.0F)}, {0.25F, Vector3(1.25F)}, {0.4F, Vector3(0.92F)}, {0.5F, Vector3(1.0F)}})
        .AddLocalEulerAngles("Done", {{0.0F, Vector3{0.0F, 0.0F, -30.0F}}, {0.3F, Vector3(0.0F)}})
        .AddColor(
            [image](const Engine::Color& color) {
                image->color = color;
                // The outline doesn't blend as the fill does: it takes the green at the first call
                // and follows only the alpha of the animated colour.
                image->outlineColor = Engine::Color{DoneOutline.r, DoneOutline.g, DoneOutline.b, color.a};
            },
            {{0.0F, Palette::Row}, {0.4F, DoneRow}}, &background);
}

Engine::Ref<UILogic::AchievementEntity> BuildRow(RectTransform& content, int index) {
    // The index counts from zero but the name from one, so index 0 gives "Achievement 1".
    RectTransform& row = UiRect::Create(content, "Achievement " + std::to_string(index + 1));
    row.SetSizeDelta({0.0F, RowHeight});
    auto& background = row.GetGameObject().AddComponent<Engine::Image>();
    background.color = Palette::Row;
    background.cornerRadius = RowRadius;
    background.outlineWidth = Metrics::BadgeOutlineWidth;
    background.outlineColor = Palette::RowOutline;
    background.raycastTarget = false;
    auto& group = row.GetGameObject().AddComponent<Engine::CanvasGroup>();

    RectTransform& info = UiRect::Create(row, "Info");
    // The right inset is 2 * 28 + 250 = 306: the button, its margin and an equal gap before the
    // texts. With 28 below and 22 above, 190 of the row's 240 units remain for the column.
    UiRect::Fill(info, RowPadding + 8.0F, RowPadding, 2.0F * RowPadding + GetButtonSize.x, RowPadding - 6.0F);
    auto& entity = row.GetGameObject().AddComponent<UILogic::AchievementEntity>();
    entity.text = RowLabel(info, 0.0F, 66.0F, Look::TextRole::Heading, "Title");
    entity.description = RowLabel(info, 66.0F, 50.0F, Look::TextRole::Caption, "Description");
    entity.description->color = Palette::InkSoft;
    const Look::ProgressBarParts bar = Look::ProgressBarBuilder::Create(info, 0.0F, "0/0");
    // The bar is anchored to the column's bottom edge and stretched over its width. The two labels
    // end at 66 + 50 = 116, which leaves it the lowest 74 units.
    bar.rect->SetAnchorMin({0.0F, 0.0F});
    bar.rect->SetAnchorMax({1.0F, 0.0F});
    bar.rect->SetPivot({0.5F, 0.0F});
    bar.rect->SetAnchoredPosition({0.0F, 0.0F});
    bar.label->GetGameObject().SetName("textProgress");
    entity.progressBar = bar.fill;
    entity.textProgress = bar.label;

    entity.getButton = BuildGetButton(row);
    // Both fields refer to the same text, so getButton has to be filled first.
    entity.getButtonText = entity.getButton->buttonText;
    BuildDoneMark(row);
    BuildAnimator(row.GetGameObject(), background);
    // The component exists only once BuildAnimator has run.
    entity.animator = row.GetGameObject().GetComponent<Engine::Animator>();
    entity.canvasGroup = group;
    return entity;
}

void Build(Engine::GameObject& root) {
    const Look::CardParts card = LevelWindowLook::Frame(root, "achievementWindowTitle", CardSize);
    // As tall as the screen lets it be, whatever its shape: the list scrolls within it.
    auto& frame = static_cast<RectTransform&>(*root.GetTransform().Find("Frame"));
    // Vertical anchors of 0 and 1 make the size's y a difference from the parent's height: a
    // parent 1920 high gives 1920 - 280 = 1640, one 2340 high gives 2060.
    frame.SetAnchorMin({0.5F, 0.0F});
    frame.SetAnchorMax({0.5F, 1.0F});
    frame.SetSizeDelta({CardSize.x, -2.0F * CardMargin});
    frame.SetAnchoredPosition({0.0F, 0.0F});
    auto& window = root.AddComponent<AchievementWindow>();

    const Look::ButtonParts close = Look::ButtonBuilder::Close(*card.rect);
    close.rect->GetGameObject().SetName("CloseButton");
    UiRect::Pin(*close.rect, {1.0F, 1.0F}, {-28.0F, -28.0F}, close.rect->SizeDelta());
    window.SetUp(UIManagement::UIWindows::Animations::AnimationId::FadeAndScale, true, close.button.Get());

    const Look::ScrollListParts list = Look::ScrollListBuilder::Create(*card.body);
    auto& layout = list.content->GetGameObject().AddComponent<Look::StackLayout>();
    layout.content = list.content;
    layout.gap = Metrics::Gap;
    for (int i = 0; i < Services::DataManagementService::AchievementsTypeCount; ++i) {
        // Rows are added in the order of the type index, so an entity's position in the vector
        // equals that index.
        window.achievementEntities.push_back(BuildRow(*list.content, i));
    }
    // The refresh waits until all rows are in the content, so the layout has the full set to
    // stack.
    layout.Refresh();
}

} // namespace

UIManagement::UIWindows::Factory::WindowTemplate RegisterAchievementWindow(Engine::ResourceStore& resources) {
    // The template must be registered before the load below asks for the same path.
    resources.RegisterTemplate(Path, Build);
    return UIManagement::UIWindows::Factory::WindowTemplate::Of<AchievementWindow>(
        Engine::Resources::Load<Engine::Template>(Path));
}

} // namespace Content::Windows
