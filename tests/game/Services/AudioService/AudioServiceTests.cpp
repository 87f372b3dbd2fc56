/*
 * Checks the audio service through what its two players hold: clips, mute flags and the pitch and
 * gain of each sounding voice. The service finds its library in the resources and builds the
 * players only after Initialization and some frames, so most tests call Start first. Tests that
 * need particular entries call UseLibrary before Start, which writes a small library and restarts
 * the app on it. The sound switches live in PlayerPrefs, which is how a setting reaches a second
 * service after a restart.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/Services/AudioService/AudioService.h"
#include "game/Services/AudioService/SoundLibrary.h"
#include "game/Services/AudioService/VibrationService.h"
#include "tests/support/HeadlessApp.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace {

using Engine::AudioSource;
using Engine::PlayerPrefs;
using Services::AudioService::AudioService;
using Services::AudioService::SoundLibrary;
using Services::AudioService::SoundName;
using testing::ElementsAre;
using testing::FloatNear;
namespace fs = std::filesystem;

// The game's audio on a headless App: no device, so the players keep state and time without sound.
class Audio : public TestSupport::HeadlessAppTest {
protected:
    // Initialises the service and steps until its library has loaded.
    void Start() {
        service.Initialization();
        Step(2);
    }

    // The ambient player and the effects player, in that order.
    std::vector<AudioSource*> Players() {
        // Without a holder object the list is empty, so Ambient() and Effects() throw from at()
        // instead of reading past the end. The lookup is repeated on each call, so it also works
        // after a restart has replaced the world.
        Engine::GameObject* holder = World().Find(AudioService::AudioSourceName);
        return holder ? holder->GetComponents<AudioSource>() : std::vector<AudioSource*>{};
    }
    AudioSource& Ambient() { return *Players().at(0); }
    AudioSource& Effects() { return *Players().at(1); }

    // A library of its own in a resource folder of the test's own, with two of the packaged clips.
    void UseLibrary(const std::string& sounds) {
        const fs::path resources = dataFolder.Path() / "resources";
        fs::create_directories(resources / "Music");
        fs::create_directories(resources / "Sounds");
        for (const char* clip : {"ButtonClick.wav", "StarOn.wav"}) {
            fs::copy_file(fs::path(KORVANE_RESOURCES_DIR) / "Sounds" / clip, resources / "Sounds" / clip);
        }
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // on disk before the app restarts.
        std::ofstream(resources / "Music" / "SoundLibrary.json") << R"({ "sounds": [ )" << sounds << " ] }";
        resourcesFolder = resources;
        Restart();
    }

    static std::vector<float> Pitches(const AudioSource& player) {
        std::vector<float> pitches;
        for (const auto& voice : player.SoundingVoices()) {
            pitches.push_back(voice.pitch);
        }
        return pitches;
    }
    static std::vector<float> Gains(const AudioSource& player) {
        std::vector<float> gains;
        for (const auto& voice : player.SoundingVoices()) {
            gains.push_back(voice.gain);
        }
        return gains;
    }

    AudioService service;
};

TEST_F(Audio, AFreshInstallHasEverySwitchOnWithoutStoringIt) {
    const Services::AudioService::VibrationService vibration;
    EXPECT_TRUE(service.SoundStatus());
    EXPECT_TRUE(service.AmbientStatus());
    EXPECT_TRUE(vibration.VibrationStatus());
    // Checked after the getters have run, so reading a default must not write it either.
    for (const char* key : {"SoundStatus", "AmbientStatus", "VibrationSetting"}) {
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    }
}

TEST_F(Audio, WorksFromTheFrameItsLibraryHasLoadedAndDropsEarlierCalls) {
    service.Play(SoundName::ButtonClick);
    EXPECT_EQ(service.GetAudioClipLenght(SoundName::ButtonClick), 0.0F);
    service.Initialization();
    // Initialised, but no frame has run yet, so the library is still not loaded and the call has
    // no effect.
    service.Play(SoundName::ButtonClick);
    EXPECT_EQ(service.GetAudioClipLenght(SoundName::ButtonClick), 0.0F);
    Step(2);

    const auto click = Engine::AudioClip::Load("Sounds/ButtonClick");
    ASSERT_TRUE(click) << click.error();
    EXPECT_GT((*click)->Length(), 0.0F);
    EXPECT_FLOAT_EQ(service.GetAudioClipLenght(SoundName::ButtonClick), (*click)->Length());
    ASSERT_EQ(Players().size(), 2U);
    // Neither of the two early calls was queued: the effects player exists now and is silent until
    // the next Play.
    EXPECT_FALSE(Effects().IsPlaying());
    service.Play(SoundName::ButtonClick);
    EXPECT_TRUE(Effects().IsPlaying());
}

TEST_F(Audio, TheAmbientTrackLoopsOnAPlayerThatSurvivesSceneChanges) {
    Start();
    // A second initialisation must add nothing: there are still two players and one holder object
    // in the world.
    service.Initialization();
    Step(2);
    ASSERT_EQ(Players().size(), 2U);
    const Engine::GameObject& holder = Ambient().GetGameObject();
    EXPECT_EQ(&holder.GetScene(), &World().PersistentScene());
    const auto named =
        std::count_if(World().Objects().begin(), World().Objects().end(),
                      [](const auto& object) { return object->Name() == AudioService::AudioSourceName; });
    EXPECT_EQ(named, 1);
    EXPECT_TRUE(Ambient().Loop());
    ASSERT_TRUE(Ambient().Clip());
    EXPECT_EQ(Ambient().Clip()->Name(), "Ambient");
    Step(120);
    EXPECT_TRUE(Ambient().IsPlaying());
}

TEST_F(Audio, TurningEffectsOffMutesThemAtOnceAndLeavesTheAmbientTrack) {
    Start();
    service.Play(SoundName::WinWindowOpen);
    service.SetSoundStatus(false);
    EXPECT_FALSE(service.SoundStatus());
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt("SoundStatus", -1), 0);
    EXPECT_TRUE(Effects().Mute());
    // The voice that was already sounding is still there, with its gain at zero, so muting does
    // not stop it.
    EXPECT_THAT(Gains(Effects()), ElementsAre(0.0F));
    EXPECT_FALSE(Ambient().Mute());
    EXPECT_TRUE(Ambient().IsPlaying());

    // The next launch starts with effects muted.
    Restart();
    // A new service has no memory of the switch set above, so its muted effects player can only
    // come from the stored preference.
    AudioService next;
    next.Initialization();
    Step(2);
    EXPECT_TRUE(Effects().Mute());
    EXPECT_FALSE(Ambient().Mute());
}

TEST_F(Audio, TheAmbientSwitchMutesTheTrackWhichKeepsRunning) {
    Start();
    // Read before muting, to be compared with the gain once the switch is on again.
    const float volume = Ambient().Volume();
    service.SetAmbientStatus(false);
    EXPECT_EQ(PlayerPrefs::GetInt("AmbientStatus", -1), 0);
    EXPECT_THAT(Gains(Ambient()), ElementsAre(0.0F));
    EXPECT_FALSE(Effects().Mute());
    // The single voice survives these muted frames, so switching on again makes the same track
    // audible instead of starting a second one.
    Step(10);
    service.SetAmbientStatus(true);
    EXPECT_EQ(PlayerPrefs::GetInt("AmbientStatus", -1), 1);
    EXPECT_THAT(Gains(Ambient()), ElementsAre(FloatNear(volume, 1e-5F)));
}

TEST_F(Audio, AnEffectOverAnotherOverlapsItAndTakesItOverToItsPitch) {
    // Two effects with different volumes and pitches, so that it shows which of the two belongs to
    // a voice and which to the whole player.
    UseLibrary(R"({ "name": "Ambient", "clip": "Sounds/StarOn", "volume": 0.2 },
                  { "name": "ButtonClick", "clip": "Sounds/ButtonClick", "volume": 0.5, "pitch": 1.0 },
                  { "name": "StarOn", "clip": "Sounds/StarOn", "volume": 1.0, "pitch": 1.5 })");
    Start();
    service.Play(SoundName::StarOn);
    service.Play(SoundName::ButtonClick);
    EXPECT_THAT(Gains(Effects()), ElementsAre(FloatNear(1.0F, 1e-5F), FloatNear(0.5F, 1e-5F)));
    // Volume stays with each voice (1.0 and 0.5), but pitch is shared by the player: ButtonClick's
    // 1.0 replaces StarOn's 1.5 on the voice already sounding. The next StarOn sets all three
    // voices to 1.5.
    EXPECT_THAT(Pitches(Effects()), ElementsAre(1.0F, 1.0F));
    service.Play(SoundName::StarOn);
    EXPECT_THAT(Pitches(Effects()), ElementsAre(1.5F, 1.5F, 1.5F));
}

TEST_F(Audio, ASoundWithoutAnEntryIsLoggedAndNotPlayed) {
    UseLibrary(R"({ "name": "Ambient", "clip": "Sounds/StarOn" },
                  { "name": "ButtonClick", "clip": "Sounds/ButtonClick" })");
    Start();
    // The library is valid and loaded here; only this name is absent, so the call logs, and the
    // length falls back to zero.
    service.Play(SoundName::ItemsFalls);
    EXPECT_TRUE(log.Contains("Cant find ItemsFalls!"));
    EXPECT_FALSE(Effects().IsPlaying());
    EXPECT_EQ(service.GetAudioClipLenght(SoundName::ItemsFalls), 0.0F);
}

TEST_F(Audio, ALibraryWithTwoEntriesOfOneNameLeavesTheGameSilent) {
    UseLibrary(R"({ "name": "Ambient", "clip": "Sounds/StarOn" },
                  { "name": "ButtonClick", "clip": "Sounds/ButtonClick" },
                  { "name": "ButtonClick", "clip": "Sounds/StarOn" })");
    Start();
    EXPECT_TRUE(log.Contains("Key: ButtonClick"));
    // The duplicate key stops the setup before any player is made, so even the ambient track is
    // missing. Later calls must still return quietly, with a length of zero.
    EXPECT_TRUE(Players().empty());
    service.Play(SoundName::ButtonClick);
    EXPECT_EQ(service.GetAudioClipLenght(SoundName::ButtonClick), 0.0F);
}

TEST_F(Audio, ThePackagedLibraryHasAClipForEverySound) {
    const auto text = Engine::Resources::Load<Engine::TextAsset>(AudioService::SoundLibraryPath);
    ASSERT_TRUE(text);
    const auto library = SoundLibrary::FromJson(text->Text());
    ASSERT_TRUE(library) << library.error();
    (*library)->Setup();
    // Walks the enumerators by value from 0 to SoundNameCount - 1, so a sound added to the enum is
    // checked here once the count includes it.
    for (int value = 0; value < Services::AudioService::SoundNameCount; ++value) {
        const auto name = static_cast<SoundName>(value);
        const auto* sound = (*library)->GetSound(name);
        ASSERT_TRUE(sound && sound->clip) << ToString(name);
        EXPECT_GT(sound->volume, 0.0F) << ToString(name);
        const float length = (*library)->GetAudiClipLength(name);
        // The looping track has to last at least a minute, while the effects stay under three
        // seconds.
        if (name == SoundName::Ambient) {
            EXPECT_GE(length, 60.0F);
        } else {
            EXPECT_GT(length, 0.0F) << ToString(name);
            EXPECT_LT(length, 3.0F) << ToString(name);
        }
    }
    // Buttons wait for their click before they act.
    EXPECT_LT((*library)->GetAudiClipLength(SoundName::ButtonClick), 0.2F);
    EXPECT_FALSE(log.Contains("has no clip"));
}

} // namespace
