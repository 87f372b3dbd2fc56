/*
 * Assembles buttons in two steps. MakeShell builds the parts that all of them share and attaches a
 * ButtonLook; Create and Round then fill the face and give the look its colours. Setting the
 * colours comes last because it draws the current state at once, on whatever parts are wired by
 * then. From there on ButtonLook alone moves and tints the pieces.
 */
#include "game/Content/Look/ButtonBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Content/Look/LabelBuilder.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/LookPalette.h"
#include "game/Content/Look/LookSprites.h"
#include "game/Content/Look/UiRect.h"

namespace Content::Look {

namespace {

namespace Metrics = LookMetrics;
namespace Palette = LookPalette;

// Space kept free at the left and right ends of the face, beside the icon or the label.
constexpr float FacePadding = 28.0F;

// The root of every button: the engine button, a canvas group and the look, over three children: an
// invisible touch area that keeps its size while the button is pressed, the lip with the shadow, and an empty
// face above it. The root has no image of its own, so that the engine button finds none to tint: the look
// shows the states.
ButtonParts MakeShell(Engine::RectTransform& parent, std::string name, Engine::Vector2 size, float radius) {
    Engine::RectTransform& rect = UiRect::Create(parent, std::move(name));
    UiRect::Pin(rect, {0.5F, 0.5F}, {0.0F, 0.0F}, size);
    Engine::GameObject& object = rect.GetGameObject();
    auto& button = object.AddComponent<Engine::Button>();
    auto& group = object.AddComponent<Engine::CanvasGroup>();

    Engine::RectTransform& touchRect = UiRect::Create(rect, "Touch Area");
    UiRect::Fill(touchRect);
    // The image is clear but still takes presses, while the lip and the face turn theirs off. The
    // area that can be tapped therefore stays put when the face sinks.
    touchRect.GetGameObject().AddComponent<Engine::Image>().color = Engine::Color::Clear();

    Engine::RectTransform& lipRect = UiRect::Create(rect, "Lip");
    UiRect::Fill(lipRect);
    auto& lip = lipRect.GetGameObject().AddComponent<Engine::Image>();
    lip.raycastTarget = false;
    lip.cornerRadius = radius;
    lip.shadowSoftness = Metrics::ButtonShadowSoftness;
    lip.shadowOffset = {0.0F, -Metrics::ButtonShadowDrop};
    lip.shadowColor = Palette::ButtonShadow;

    Engine::RectTransform& faceRect = UiRect::Create(rect, "Face");
    // The face covers the whole root only for now: the first ButtonLook::Show raises its bottom
    // edge by the depth to uncover the lip.
    UiRect::Fill(faceRect);
    auto& face = faceRect.GetGameObject().AddComponent<Engine::Image>();
    face.cornerRadius = radius;
    face.raycastTarget = false;

    auto& look = object.AddComponent<ButtonLook>();
    look.button = button;
    look.lip = lip;
    look.face = face;
    // The press depth has to stay below the lip depth. With 14 and 10, 4 units of lip still show
    // under a pressed face; a larger press depth would push the face out below the button.
    look.depth = Metrics::ButtonLip;
    look.pressDepth = Metrics::ButtonPressDepth;
    // The label and the icon start out null; Create fills them in when it makes them, and round
    // buttons keep them null.
    return {rect, button, group, look, nullptr, nullptr};
}

// An icon alone is centred on the face; next to a label it is pinned to the left edge, after the
// padding.
Engine::Ref<Engine::Image> AddIcon(Engine::RectTransform& face, std::string_view sprite, bool alone) {
    Engine::RectTransform& rect = UiRect::Create(face, "Icon");
    if (alone) {
        UiRect::Pin(rect, {0.5F, 0.5F}, {0.0F, 0.0F}, {Metrics::ButtonIcon, Metrics::ButtonIcon});
    } else {
        UiRect::Pin(rect, {0.0F, 0.5F}, {FacePadding, 0.0F}, {Metrics::ButtonIcon, Metrics::ButtonIcon});
    }
    auto& icon = rect.GetGameObject().AddComponent<Engine::Image>();
    icon.sprite = std::string(sprite);
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    return icon;
}

} // namespace

ButtonColors ButtonBuilder::ColorsOf(ButtonKind kind) {
    switch (kind) {
    case ButtonKind::Primary:
        return {Palette::PrimaryTop, Palette::PrimaryBottom, Palette::PrimaryLip, Palette::OnColor};
    case ButtonKind::Secondary:
        return {Palette::SecondaryTop, Palette::SecondaryBottom, Palette::SecondaryLip, Palette::OnColor};
    case ButtonKind::Accent:
        return {Palette::AccentTop, Palette::AccentBottom, Palette::AccentLip, Palette::OnColor};
    }
    // Reached only by a value outside the enumerators, which then gets the primary colours.
    return {Palette::PrimaryTop, Palette::PrimaryBottom, Palette::PrimaryLip, Palette::OnColor};
}

// One grey set serves all kinds, so a disabled button no longer shows which kind it was.
ButtonColors ButtonBuilder::DisabledColors() {
    return {Palette::DisabledTop, Palette::DisabledBottom, Palette::DisabledLip, Palette::DisabledLabel};
}

ButtonParts ButtonBuilder::Create(Engine::RectTransform& parent, ButtonKind kind, std::string text,
                                  std::string_view sprite) {
    // The name copies the text, which must happen before the text is moved into the label below.
    ButtonParts parts = MakeShell(parent, std::string("Button ").append(text),
                                  {Metrics::ButtonWidth, Metrics::ButtonHeight}, Metrics::ButtonRadius);
    auto& face = static_cast<Engine::RectTransform&>(parts.look->face->GetTransform());
    float labelLeft = FacePadding;
    if (!sprite.empty()) {
        parts.icon = AddIcon(face, sprite, text.empty());
        // With an icon the label starts at 28 + 84 + 12 = 124, which leaves it 268 of the standard
        // 420 units; without one it starts at 28 and has 364.
        labelLeft += Metrics::ButtonIcon + Metrics::SmallGap;
    }
    if (!text.empty()) {
        parts.label = LabelBuilder::Create(face, std::move(text), TextRole::ButtonLabel);
        UiRect::Fill(static_cast<Engine::RectTransform&>(parts.label->GetTransform()), labelLeft, 0.0F,
                     FacePadding, 0.0F);
    }
    // The look needs these before SetColors. Wired later, they would keep their old colours until
    // the button's state next changed, since Refresh skips a state that is already shown.
    parts.look->label = parts.label;
    parts.look->icon = parts.icon;
    parts.look->SetColors(ColorsOf(kind), DisabledColors());
    return parts;
}

ButtonParts ButtonBuilder::Round(Engine::RectTransform& parent, std::string_view sprite,
                                 Engine::Color lipColor) {
    const float size = Metrics::CloseButtonSize;
    // A radius of half the size, 58 of 116, makes the lip a circle.
    ButtonParts parts = MakeShell(parent, std::string("Button ").append(sprite), {size, size}, 0.5F * size);
    Engine::Image& face = *parts.look->face;
    face.sprite = std::string(sprite);
    face.preserveAspect = true;
    // The sprite brings its own round outline, so the rounding that MakeShell gave the face is
    // taken off.
    face.cornerRadius = 0.0F;
    // White leaves the sprite in its own colours. The fourth colour has no effect here, as a round
    // button has no label.
    const Engine::Color lit = Engine::Color::White();
    parts.look->SetColors({lit, lit, lipColor, lit}, {Palette::DisabledSprite, Palette::DisabledSprite,
                                                      Palette::DisabledLip, Palette::DisabledLabel});
    return parts;
}

ButtonParts ButtonBuilder::Close(Engine::RectTransform& parent) {
    return Round(parent, LookSprites::Close, Palette::DangerLip);
}

} // namespace Content::Look
