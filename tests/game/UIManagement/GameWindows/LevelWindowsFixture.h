#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/Ads/IGlobalAdService.h"
#include "game/Services/AudioService/IAudioService.h"
#include "tests/game/support/LevelTest.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace TestLevelWindows {

// Adverts as the windows ask for them: interstitials close at once, a rewarded advert waits for the test to
// say whether it was watched to the end.
class FakeAds final : public Ads::IGlobalAdService {
public:
    void Initialization() override {}
    void ShowInterstitial(std::function<void()> onAdClose) override {
        ++interstitials;
        if (onAdClose) {
            onAdClose();
        }
    }
    void ShowRewarded(std::function<void()> giveReward) override {
        ++rewarded;
        _pending = std::move(giveReward);
    }
    void ShowRewardedInterstitial(std::function<void()> giveReward) override {
        ShowRewarded(std::move(giveReward));
    }
    void IncreaseFinishedGameCount() override {}
    void InterstitialFirstShown() override {}
    void InitWhenSceneChanged() override {}

    // The player watched the advert to its end: the reward is paid.
    void Earn() { std::exchange(_pending, {})(); }
    // The player closed it early: nothing is paid.
    void Decline() { _pending = {}; }

    int interstitials = 0;
    int rewarded = 0;

private:
    std::function<void()> _pending;
};

// The sounds played, with the real time they were played at.
class FakeAudio final : public Services::AudioService::IAudioService {
public:
    static constexpr float ClickLength = 0.25F;

    struct Played {
        Services::AudioService::SoundName name;
        float at;
    };

    void Initialization() override {}
    [[nodiscard]] bool SoundStatus() const override { return soundOn; }
    void SetSoundStatus(bool value) override { soundOn = value; }
    [[nodiscard]] bool AmbientStatus() const override { return ambientOn; }
    void SetAmbientStatus(bool value) override { ambientOn = value; }
    void Play(Services::AudioService::SoundName name) override {
        played.push_back({name, Engine::Time::UnscaledTime()});
    }
    [[nodiscard]] float GetAudioClipLenght(Services::AudioService::SoundName /*name*/) const override {
        return ClickLength;
    }

    // When the sound was played each time, in order.
    [[nodiscard]] std::vector<float> Times(Services::AudioService::SoundName name) const {
        std::vector<float> times;
        for (const Played& sound : played) {
            if (sound.name == name) {
                times.push_back(sound.at);
            }
        }
        return times;
    }

    std::vector<Played> played;
    bool soundOn = true;
    bool ambientOn = true;
};

// The first level played through the game's own services, with the adverts and the sounds of the windows
// taken over by the test.
class LevelWindows : public TestSupport::LevelTest {
protected:
    void SetUp() override {
        StartFirstLevel();
        auto ads = std::make_unique<FakeAds>();
        _ads = ads.get();
        Registry().RegisterSingle<Ads::IGlobalAdService>(std::move(ads));
        auto audio = std::make_unique<FakeAudio>();
        _audio = audio.get();
        Registry().RegisterSingle<Services::AudioService::IAudioService>(std::move(audio));
    }

    // The object of that name under the window, at any depth.
    static Engine::GameObject* Named(const Engine::Transform& root, std::string_view name) {
        for (std::size_t i = 0; i < root.ChildCount(); ++i) {
            const Engine::Transform& child = root.GetChild(i);
            if (child.GetGameObject().Name() == name) {
                return &child.GetGameObject();
            }
            if (Engine::GameObject* found = Named(child, name)) {
                return found;
            }
        }
        return nullptr;
    }
    [[nodiscard]] static Engine::GameObject& Topmost(std::string_view name) {
        Engine::GameObject* found = Named(Windows().TopmostWindow().Value().GetTransform(), name);
        if (!found) {
            throw std::logic_error("the topmost window has no " + std::string(name));
        }
        return *found;
    }
    // Where the named object of the topmost window shows, in screen pixels (y up).
    [[nodiscard]] static Engine::Rect ScreenRectOf(std::string_view name) {
        return dynamic_cast<const Engine::RectTransform&>(Topmost(name).GetTransform()).ScreenRect();
    }
    // The space from the bottom edge of the upper object down to the top edge of the lower one.
    [[nodiscard]] static float GapBetween(std::string_view upper, std::string_view lower) {
        const Engine::Rect high = ScreenRectOf(upper);
        const Engine::Rect low = ScreenRectOf(lower);
        return high.y - (low.y + low.height);
    }
    // A player's tap on the middle of the named button of the topmost window, through the event system: down
    // in one frame, up (the click) in the next.
    void TapButton(std::string_view name) {
        const auto& rect = dynamic_cast<const Engine::RectTransform&>(Topmost(name).GetTransform());
        const Engine::Rect area = rect.ScreenRect();
        platform->InjectTap({area.x + 0.5F * area.width, area.y + 0.5F * area.height});
        Step(2);
    }
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0F + 0.5F)); }

    FakeAds& Ads() const { return *_ads; }
    FakeAudio& Audio() const { return *_audio; }

private:
    FakeAds* _ads = nullptr;
    FakeAudio* _audio = nullptr;
};

} // namespace TestLevelWindows
