/*
 * Adds a hidden gain label under a coins pill and a CoinCounter on the pill that refers to the
 * label, the count and the coin icon.
 */
#include "game/Content/Lobby/CoinCounterTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Content/Look/LabelBuilder.h"
#include "game/Content/Look/LookMetrics.h"
#include "game/Content/Look/LookPalette.h"
#include "game/Content/Look/UiRect.h"
#include "game/UILogic/CoinCounter.h"

namespace Content::Lobby {

namespace {
constexpr float GainHeight = 80.0F;
} // namespace

Engine::Ref<UILogic::CoinCounter> AttachCoinCounter(Engine::RectTransform& pill,
                                                    Engine::Ref<Engine::Text> text,
                                                    Engine::Ref<Engine::RectTransform> coin,
                                                    float pillHeight) {
    Engine::RectTransform& gainRect = Look::UiRect::Create(pill, "Gain");
    gainRect.SetAnchorMin({0.0F, 0.0F});
    gainRect.SetAnchorMax({1.0F, 0.0F});
    gainRect.SetPivot({0.5F, 0.0F});
    // Measured from the pill's bottom edge to the label's own bottom edge. For a pill 96 high, the
    // label spans from 96 + Gap up to 16 + Gap below the pill.
    gainRect.SetAnchoredPosition({0.0F, -pillHeight - Look::LookMetrics::Gap});
    gainRect.SetSizeDelta({0.0F, GainHeight});
    const Engine::Ref<Engine::Text> gain = Look::LabelBuilder::Create(gainRect, "+0", Look::TextRole::Title);
    gain->color = Look::LookPalette::PrimaryLip;
    // Starts inactive, so the placeholder "+0" does not show.
    gain->GetGameObject().SetActive(false);

    auto& counter = pill.GetGameObject().AddComponent<UILogic::CoinCounter>();
    counter.text = text;
    counter.coin = coin;
    counter.gain = gain;
    return counter;
}

} // namespace Content::Lobby
