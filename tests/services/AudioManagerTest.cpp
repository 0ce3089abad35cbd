/*
 * Drives the sound service through simulated frames and checks it against the list of plays the
 * audio device records. A test usually checks a play call's return value first, which is the
 * sound's delay plus its clip's length, then steps the harness and reads when, how loud and
 * whether the clip went out. Time moves only when the harness steps, so calls made between two
 * steps share one game time. Settings, clip source, sound table and device record are static state
 * shared by all instances, so the fixture sets them up before creating the service and resets
 * state again afterwards.
 */
#include "tests/support/PassiveMainManager.h"
#include "src/services/AudioManager.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/core/NotInClient.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/StoredSettings.h"
#include "src/core/MainManager.h"
#include "src/net/CheckInternetManager.h"
#include "src/services/AudioManagerAudio.h"
#include "src/services/AudioManagerInfo.h"
#include "tests/support/FrameHarness.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/core/ClientReset.h"
#include "src/core/NotInClient.h"

namespace {

using engine::AudioDevice;

// The table covers the cases the tests need: "whoosh" is both a transition and an entry with its
// own delay, "engine" and "ambience" leave the delay out, and "collected" comes twice with
// clashing values. If the later "collected" won, its delay would read 9 instead of 0.25.
constexpr const char* kTable = R"({
  "transitions": ["whoosh"],
  "audios": [
    {"name_id": "collected", "delay": 0.25, "volume": 0.5},
    {"name_id": "whoosh", "delay": 0.25},
    {"name_id": "engine", "volume": 0.5},
    {"name_id": "ambience", "volume": 0.8},
    {"name_id": "collected", "delay": 9, "volume": 0.1}
  ]
})";

// Clips by name with their lengths; anything else has none.
const std::map<std::string, float>& ClipLengths() {
    // The lengths are multiples of 0.25, which binary floats hold exactly, so sums such as 0.25 +
    // 0.5 = 0.75 add no rounding error of their own. Names left out here, such as "no_such_sound",
    // stand for sounds without a clip.
    static const std::map<std::string, float> lengths = {
        {"collected", 0.5f}, {"click", 0.25f},    {"whoosh", 1.0f},  {"placed", 0.25f},
        {"placed_field", 0.5f}, {"engine", 2.0f}, {"saw", 1.0f},     {"ambience", 4.0f},
        {"music", 4.0f},
    };
    return lengths;
}

// Only the name and length are filled in, which is enough for return values and the play record.
// Each request builds a new clip, so tests compare clips by name and not by pointer.
std::shared_ptr<const engine::AudioClip> MakeClip(const std::string& name, float length) {
    auto clip = std::make_shared<engine::AudioClip>(name);
    clip->length = length;
    return clip;
}

class AudioManagerTest : public ::testing::Test {
protected:
    // The order matters: old state is cleared first, then the scene, clip source and table are
    // set, and the component is created last so that it finds them in place. One frame is stepped
    // before the test body runs.
    void SetUp() override {
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '_');  // parameterised names hold a '/'
        // The process id and test name keep the settings file apart from those of other tests,
        // even when several test processes run at once.
        folder_ = std::filesystem::temp_directory_path() /
                  ("audio-manager-test-" + std::to_string(::getpid()) + "-" + test);
        std::filesystem::create_directories(folder_);
        engine::StoredSettings::ResetStaticParams();
        engine::StoredSettings::Open(folder_ / "settings.json");
        AudioDevice::ResetStaticParams();
        ClientReset::ResetAll();
        MainManager::SetIsOnMainScene(true);
        AudioManager::SetClipSource([](const std::string& name) -> std::shared_ptr<const engine::AudioClip> {
            const auto it = ClipLengths().find(name);
            return it == ClipLengths().end() ? nullptr : MakeClip(name, it->second);
        });
        AudioManager::SetInfo(engine::JSONNode::Parse(kTable));
        audio = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
        harness.Step();
    }

    void TearDown() override {
        ClientReset::ResetAll();
        AudioManager::SetClipSource(nullptr);
        engine::StoredSettings::ResetStaticParams();
        // With an error code passed in, a folder that can't be removed doesn't throw out of the
        // teardown.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    // Game times (frame count x frame time) at which the clip was played as a one-shot.
    static std::vector<double> OneShotTimes(const std::string& clip) {
        std::vector<double> times;
        for (const auto& played : AudioDevice::played()) {
            // Looped sources are filtered out by kind. The recorded frame number becomes seconds
            // so it can be compared with Time::time(): frame 8 at 1/32 s is 0.25.
            if (played.kind == AudioDevice::Kind::OneShot && played.clip == clip) {
                times.push_back(static_cast<double>(played.frame) * testsupport::FrameHarness::kDefaultFrameSeconds);
            }
        }
        return times;
    }

    testsupport::FrameHarness harness;  // 1/32 s frames
    std::filesystem::path folder_;
    AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, TableKeepsTheFirstOfARepeatedNameAndDefaultsTheRest) {
    ASSERT_EQ(AudioManager::transitions(), std::vector<std::string>{"whoosh"});
    EXPECT_FLOAT_EQ(AudioManager::GetAudio("collected").delay, 0.25f);
    EXPECT_FLOAT_EQ(AudioManager::GetAudio("collected").volume, 0.5f);
    // A name missing from the table gets usable defaults, no delay and full volume, so a sound
    // needs an entry only to differ from them.
    const AudioManager::Audio unknown = AudioManager::GetAudio("nothing");
    EXPECT_EQ(unknown.delay, 0.0f);
    EXPECT_EQ(unknown.volume, 1.0f);
    EXPECT_FLOAT_EQ(AudioManager::ambienceVolume(), 0.8f);
    // Installed again with an instance present, the loop takes the volume at once.
    AudioManager::SetInfo(engine::JSONNode::Parse(R"({"audios":[{"name_id":"ambience","volume":0.3}]})"));
    // The table installed here has no "transitions" key, and the next check shows that the earlier
    // list is replaced by an empty one, not kept.
    EXPECT_FLOAT_EQ(audio->ambienceAudioSource->volume, 0.3f);
    EXPECT_TRUE(AudioManager::transitions().empty());
    EXPECT_EQ(AudioManager::Singleton(), audio);
}

TEST_F(AudioManagerTest, PlayByNameWaitsTheEntryDelayAndPlaysAtItsVolume) {
    // 0.25 of table delay plus 0.5 of clip. The unknown name on the next line returns 0, and the
    // single recorded play further down shows that it never reached the device.
    EXPECT_FLOAT_EQ(audio->Play("collected"), 0.75f);
    EXPECT_EQ(audio->Play("no_such_sound"), 0.0f);
    // 0.2 s stays short of the 0.25 s delay, and the 0.1 s stepped afterwards takes the total to
    // about 0.3 s, past it.
    harness.StepSeconds(0.2);
    EXPECT_TRUE(OneShotTimes("collected").empty());
    harness.StepSeconds(0.1);
    ASSERT_EQ(AudioDevice::played().size(), 1u);
    EXPECT_EQ(AudioDevice::played()[0].kind, AudioDevice::Kind::OneShot);
    EXPECT_EQ(AudioDevice::played()[0].clip, "collected");
    EXPECT_FLOAT_EQ(AudioDevice::played()[0].volume, 0.5f);
}

TEST_F(AudioManagerTest, ItemSoundsOffTheFarmAnimateTheAdventureHudButtonTheItemFliesTo) {
    auto* adventure = engine::GameObject::Create("AdventureUI");
    auto* ui = adventure->AddComponent<Adventures::AdventureUIManager>();
    ui->hudUI = adventure->AddComponent<Adventures::UIComponents::AdventureHUD>();
    MainManager::SetIsOnMainScene(false);
    // The call counters are static, so they are zeroed here to make the counts below cover this
    // test's plays alone.
    NotInClient::ResetStaticParams();
    audio->Play(std::string(AudioManager::ADD_TO_INVENTORY), 0.1f);
    audio->Play(std::string(AudioManager::ADD_TO_COLLECTIONS), 0.1f);
    // "collected" goes through the same delayed path but is not one of the two item sounds, so it
    // must leave both counts at 1.
    audio->Play("collected", 0.1f);
    harness.StepSeconds(2.0);
    EXPECT_EQ(NotInClient::Count("Adventures::UIComponents::AdventureHUD::StartInventoryButtonAnimation"), 1u);
    EXPECT_EQ(NotInClient::Count("Adventures::UIComponents::AdventureHUD::StartCollectionsButtonAnimation"), 1u);
    // On the farm the same sounds animate nothing.
    MainManager::SetIsOnMainScene(true);
    audio->Play(std::string(AudioManager::ADD_TO_INVENTORY), 0.1f);
    harness.StepSeconds(2.0);
    EXPECT_EQ(NotInClient::Count("Adventures::UIComponents::AdventureHUD::StartInventoryButtonAnimation"), 1u);
    engine::Object::Destroy(adventure);
    harness.Step();
}

TEST_F(AudioManagerTest, BurstOfDelayedPlaysIsSpacedThenDroppedThenStartsAfresh) {
    std::vector<float> results;
    for (int i = 0; i < 7; ++i) {
        // The first play waits 0 and each accepted one adds 0.1 s to the backlog. The sixth finds
        // 0.5 s queued and still gets in; the seventh finds 0.6 s, over the 0.5 s limit, and is
        // dropped with a return of 0.
        results.push_back(audio->Play("click", 0.1f));
    }
    for (int i = 0; i < 6; ++i) {
        // The result is the requested 0.1 plus the clip's 0.25, the same for all six. The time
        // spent waiting behind earlier plays is not included, so a caller can't read the real
        // start time from it.
        EXPECT_FLOAT_EQ(results[i], 0.35f) << i;
    }
    EXPECT_EQ(results[6], 0.0f);
    EXPECT_TRUE(audio->IsSoundDelayBlocked("click"));
    const double queuedAt = engine::Time::time();

    harness.StepSeconds(1.0);
    const std::vector<double> times = OneShotTimes("click");
    ASSERT_EQ(times.size(), 6u);
    for (std::size_t i = 0; i < times.size(); ++i) {
        // Each waits its backlog (i x 0.1 s), resolved to the frame after it.
        EXPECT_NEAR(times[i] - queuedAt, 0.1 * static_cast<double>(i), 1.0 / 32 + 1e-9) << i;
    }

    // More than 0.2 s after the last queued play a new burst starts at once.
    EXPECT_FLOAT_EQ(audio->Play("click", 0.1f), 0.35f);
    EXPECT_FALSE(audio->IsSoundDelayBlocked("click"));
    harness.Step();
    EXPECT_EQ(OneShotTimes("click").size(), 7u);
}

TEST_F(AudioManagerTest, DropsAreNeverBlockedAndLaterPlaysWaitBehindThem) {
    const double queuedAt = engine::Time::time();
    EXPECT_FLOAT_EQ(audio->PlayDrop("click", 0.25f), 0.5f);
    // A delayed Play right after waits behind the drop's 0.25 s, not its own 0.1 s.
    EXPECT_FLOAT_EQ(audio->Play("click", 0.1f), 0.35f);
    for (int i = 0; i < 8; ++i) {
        EXPECT_FLOAT_EQ(audio->PlayDrop("click", 0.25f), 0.5f);
    }
    // The backlog counts every accepted request, drops included: 0.25 + 0.1 + 2.0 = 2.35 s. That
    // is far over the limit for a delayed Play, yet the drops were all taken.
    EXPECT_FLOAT_EQ(audio->SoundDelay("click"), 0.25f + 0.1f + 8 * 0.25f);
    // Without a clip the length counts as 0, so a drop returns just its delay, where Play by name
    // returns 0 for an unknown sound.
    EXPECT_FLOAT_EQ(audio->PlayDrop("nothing", 0.25f), 0.25f);
    // Over 0.5 s queued: a delayed Play now is dropped, a drop is not.
    EXPECT_EQ(audio->Play("click", 0.1f), 0.0f);
    EXPECT_FLOAT_EQ(audio->PlayDrop("click", 0.25f), 0.5f);

    harness.StepSeconds(0.5);
    const std::vector<double> times = OneShotTimes("click");
    // Every drop after its own delay, the Play behind the first drop.
    ASSERT_EQ(times.size(), 11u);
    for (double t : times) {
        // Drops don't wait for each other: all sound 0.25 s after the request although 2.35 s and
        // more is queued. The tolerance is one frame, with 1e-9 for rounding when a play lands a
        // whole frame late.
        EXPECT_NEAR(t - queuedAt, 0.25, 1.0 / 32 + 1e-9);
    }
}

TEST_F(AudioManagerTest, PlacementWithoutItsOwnClipPlaysPlacedSpacedApart) {
    // "decoration_bench" finds no clip for its category and falls back to "placed" with a 0.1 s
    // spacing, hence 0.1 + 0.25 = 0.35.
    EXPECT_FLOAT_EQ(audio->PlayOnPlaced("decoration_bench"), 0.35f);
    EXPECT_FLOAT_EQ(audio->PlayOnPlaced("decoration_bench"), 0.35f);
    EXPECT_FLOAT_EQ(audio->PlayOnPlaced("decoration_bench"), 0.35f);
    const double queuedAt = engine::Time::time();
    // A category with a clip of its own: the entry's delay and the clip's length.
    EXPECT_FLOAT_EQ(audio->PlayOnPlaced("field_wheat"), 0.5f);
    harness.StepSeconds(0.5);
    const std::vector<double> times = OneShotTimes("placed");
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[0] - queuedAt, 0.0, 1.0 / 32 + 1e-9);
    // A wait of 0.1 s is 3.2 frames, so the play falls on the fourth frame at 0.125 s, within the
    // one-frame tolerance.
    EXPECT_NEAR(times[1] - queuedAt, 0.1, 1.0 / 32 + 1e-9);
    EXPECT_NEAR(times[2] - queuedAt, 0.2, 1.0 / 32 + 1e-9);
    EXPECT_EQ(OneShotTimes("placed_field").size(), 1u);
}

TEST_F(AudioManagerTest, TransitionDucksTheLoopAndRestoresItEvenWhenInterrupted) {
    audio->StartPlayingAmbience();
    auto* loop = audio->ambienceAudioSource.Get();
    ASSERT_NE(loop, nullptr);
    EXPECT_FLOAT_EQ(loop->volume, 0.8f);

    // Fade down 0.5, the entry's delay 0.25, the clip 1.0 and fade up 0.5 make 2.25 s. The clip
    // therefore starts at 0.75 s, which is why it is recorded after 0.8 s of stepping, and
    // everything is over by 2.4 s.
    EXPECT_FLOAT_EQ(audio->PlayBase("whoosh"), 0.5f + 0.25f + 1.0f + 0.5f);
    EXPECT_TRUE(audio->isTransition());
    harness.StepSeconds(0.5);
    EXPECT_NEAR(loop->volume, 0.0f, 1e-5f);
    harness.StepSeconds(0.3);
    EXPECT_EQ(OneShotTimes("whoosh").size(), 1u);
    harness.StepSeconds(1.6);
    EXPECT_FALSE(audio->isTransition());
    EXPECT_FLOAT_EQ(loop->volume, 0.8f);

    // A second transition half-way through the first's fade-out.
    audio->PlayBase("whoosh");
    harness.StepSeconds(0.25);
    EXPECT_LT(loop->volume, 0.8f);
    // This starts while the loop is already partly faded. The volume to return to must be the full
    // 0.8, not the lowered level found at this moment, or each interruption would leave the loop
    // quieter.
    audio->PlayBase("whoosh");
    harness.StepSeconds(3.0);
    EXPECT_FALSE(audio->isTransition());
    EXPECT_FLOAT_EQ(loop->volume, 0.8f);
    EXPECT_EQ(OneShotTimes("whoosh").size(), 2u);  // the interrupted one never sounded
}

TEST_F(AudioManagerTest, LoopsOnChildSourcesFollowTheEffectsMute) {
    audio->PlayLooped("engine");
    engine::AudioSource* engineLoop = audio->LoopedSource("engine");
    ASSERT_NE(engineLoop, nullptr);
    EXPECT_EQ(engineLoop->gameObject().name(), "engine");
    // Each looped sound lives on a child object named after the sound, under the service's own
    // object.
    EXPECT_EQ(engineLoop->gameObject().parent(), &audio->gameObject());
    EXPECT_TRUE(engineLoop->loop);
    EXPECT_TRUE(engineLoop->isPlaying());
    EXPECT_FLOAT_EQ(engineLoop->volume, 0.5f);
    audio->PlayLooped("no_such_sound");
    EXPECT_EQ(audio->loopedCount(), 1u);

    audio->SetMuteSounds(true);
    EXPECT_TRUE(engineLoop->mute);
    // A loop started while effects are muted must begin muted, since the earlier mute call could
    // only reach sources that existed then.
    audio->PlayLooped("saw");
    ASSERT_NE(audio->LoopedSource("saw"), nullptr);
    EXPECT_TRUE(audio->LoopedSource("saw")->mute);

    audio->SetMuteSounds(false);
    audio->StartPlayingAmbience();
    harness.StepSeconds(0.5);
    // The no-internet window pauses the loop and silences the effects...
    audio->CheckSoundVolume(true);
    auto* loop = audio->ambienceAudioSource.Get();
    // The position is noted while paused and compared after a second of frames, so a loop that ran
    // on silently or restarted from 0 would fail.
    const double at = loop->time();
    EXPECT_TRUE(loop->isPaused());
    EXPECT_TRUE(engineLoop->mute);
    harness.StepSeconds(1.0);
    // ...and gives them back where they were when it hides.
    audio->CheckSoundVolume(false);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_DOUBLE_EQ(loop->time(), at);
    EXPECT_FALSE(engineLoop->mute);

    // The reference is taken before the stop because engineLoop is a raw pointer into an object
    // about to be destroyed. The reference turns false at once, before another frame runs; the one
    // loop still counted is "saw".
    engine::Ref<engine::GameObject> child(&engineLoop->gameObject());
    audio->StopLooped("engine");
    EXPECT_EQ(audio->LoopedSource("engine"), nullptr);
    EXPECT_FALSE(child);
    harness.Step();
    EXPECT_EQ(audio->loopedCount(), 1u);
}

TEST_F(AudioManagerTest, BackgroundIsAmbienceOnTheFarmAndMusicElsewhereAndFadesOut) {
    audio->StartPlayingAmbience();
    auto* loop = audio->ambienceAudioSource.Get();
    ASSERT_NE(loop->clip, nullptr);
    EXPECT_EQ(loop->clip->name, "ambience");
    EXPECT_TRUE(loop->isPlaying());

    audio->FadeOutAmbience();
    // Half of the 0.5 s fade, so the volume must lie strictly between its two ends. The further
    // 0.3 s passes the end.
    harness.StepSeconds(0.25);
    EXPECT_GT(loop->volume, 0.0f);
    EXPECT_LT(loop->volume, 0.8f);
    harness.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(loop->volume, 0.0f);

    MainManager::SetIsOnMainScene(false);
    audio->StartPlayingAmbience();
    EXPECT_EQ(loop->clip->name, "music");
    // Music has no table entry of its own here; the loop takes the "ambience" volume whichever
    // clip it plays, and starting it undoes the finished fade.
    EXPECT_FLOAT_EQ(loop->volume, 0.8f);

    // Starting the loop again stops a fade still running.
    audio->FadeOutAmbience();
    harness.Step();
    audio->StartPlayingAmbience();
    // A full second is twice the fade's length, so a fade left running would have brought the
    // volume to 0 by now.
    harness.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(loop->volume, 0.8f);

    AudioManager::ResetParamsWhenSwitchScenes();
    EXPECT_EQ(loop->clip, nullptr);
}

// After a fade-out (a restart, a trip) the loop starts again at the volume it
// had before the fade: the table's "ambience" entry, else the loop's own.
TEST_F(AudioManagerTest, LoopStartsAgainAtFullVolumeAfterAFadeOut) {
    struct Case {
        const char* table;
        float expected;
    };
    const Case cases[] = {
        {R"({"audios": [{"name_id": "engine", "volume": 0.5}]})", 0.7f},
        {R"({"audios": [{"name_id": "ambience", "volume": 0.6}]})", 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // The fixture's table gives "ambience" 0.8, so the static state is cleared first, or that
        // volume could carry into a case that has no such entry.
        AudioManager::ResetStaticParams();
        AudioManager::SetInfo(engine::JSONNode::Parse(c.table));
        auto* loop = audio->ambienceAudioSource.Get();
        loop->volume = 0.7f;
        audio->StartPlayingAmbience();
        EXPECT_FLOAT_EQ(loop->volume, c.expected);

        // Two fades in a row, as a restart that follows a cut-short trip would.
        audio->FadeOutAmbience();
        // The second fade begins 0.3 s into the 0.5 s one, at an already lowered volume. A service
        // that took its restore level from the source at that point would bring the loop back too
        // quiet.
        harness.StepSeconds(0.3);
        audio->FadeOutAmbience();
        harness.StepSeconds(0.6);
        ASSERT_FLOAT_EQ(loop->volume, 0.0f);
        audio->StartPlayingAmbience();
        EXPECT_FLOAT_EQ(loop->volume, c.expected);
        EXPECT_FLOAT_EQ(AudioManager::ambienceVolume(), c.expected);
        harness.StepSeconds(1.0);
        EXPECT_FLOAT_EQ(loop->volume, c.expected);
    }
}

// A delayed landing sound off the farm moves the adventure HUD's matching
// button; on the farm, or for any other sound, no button moves.
TEST_F(AudioManagerTest, DelayedLandingSoundsOffTheFarmAnimateTheAdventureHudButtons) {
    constexpr const char* kCollections = "Adventures::UIComponents::AdventureHUD::StartCollectionsButtonAnimation";
    constexpr const char* kInventory = "Adventures::UIComponents::AdventureHUD::StartInventoryButtonAnimation";
    auto* adventureUi = engine::GameObject::Create("AdventureUI")->AddComponent<Adventures::AdventureUIManager>();
    adventureUi->hudUI = engine::GameObject::Create("HUD")->AddComponent<Adventures::UIComponents::AdventureHUD>();

    audio->Play(std::string(AudioManager::ADD_TO_COLLECTIONS), 0.1f);
    harness.StepSeconds(0.5);
    EXPECT_EQ(NotInClient::Count(kCollections), 0u);

    MainManager::SetIsOnMainScene(false);
    // Two identical sounds count as two animations, so repeats are not merged. They queue behind
    // each other, and the 1.0 s stepped below leaves room for both.
    audio->Play(std::string(AudioManager::ADD_TO_COLLECTIONS), 0.1f);
    audio->Play(std::string(AudioManager::ADD_TO_COLLECTIONS), 0.1f);
    audio->Play(std::string(AudioManager::ADD_TO_INVENTORY), 0.1f);
    audio->Play("click", 0.1f);
    harness.StepSeconds(1.0);
    EXPECT_EQ(NotInClient::Count(kCollections), 2u);
    EXPECT_EQ(NotInClient::Count(kInventory), 1u);
}

TEST_F(AudioManagerTest, MuteFlagsAreStoredAndRestored) {
    // Only the music flag is stored before Initialize, so the test also covers a missing effects
    // key, which must read as not muted.
    engine::StoredSettings::SetInt(AudioManager::MUTE_MUSIC_KEY, 1);
    audio->Initialize();
    EXPECT_TRUE(audio->isInitialized());
    EXPECT_TRUE(audio->ambienceAudioSource->mute);
    EXPECT_FALSE(audio->muteSounds());

    // What the settings window does: toggle both and save.
    audio->ambienceAudioSource->mute = false;
    audio->SetMuteSounds(true);
    audio->SaveSettings();

    // Dropping the settings held in memory and opening the file again makes the next reads prove
    // that SaveSettings wrote to disk.
    engine::StoredSettings::ResetStaticParams();
    ASSERT_TRUE(engine::StoredSettings::Open(folder_ / "settings.json"));
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::StoredSettings::GetInt(AudioManager::MUTE_MUSIC_KEY, -1), 0);
    EXPECT_EQ(engine::StoredSettings::GetInt(AudioManager::MUTE_SOUNDS_KEY, -1), 1);

    auto* next = engine::GameObject::Create("Audio2")->AddComponent<AudioManager>();
    next->Initialize();
    EXPECT_FALSE(next->ambienceAudioSource->mute);
    EXPECT_TRUE(next->muteSounds());
    // Muting doesn't cancel a play: it still reaches the device and is recorded, marked as muted.
    next->PlayBase("click");
    harness.Step();
    ASSERT_FALSE(AudioDevice::played().empty());
    EXPECT_TRUE(AudioDevice::played().back().muted);
}

// Every play operation but PlayBase stays silent while the farm loads or the
// device is offline.
struct SilenceCase {
    const char* name;
    bool loading;
    bool online;
};

// The parameter comes through WithParamInterface because AudioManagerTest already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class AudioManagerSilenceTest : public AudioManagerTest, public ::testing::WithParamInterface<SilenceCase> {};

TEST_P(AudioManagerSilenceTest, EveryPlayButPlayBaseReturnsZeroAndPlaysNothing) {
    const SilenceCase& c = GetParam();
    // Here every name has a clip, so only the gate can keep things quiet.
    AudioManager::SetClipSource([](const std::string& name) { return MakeClip(name, 0.25f); });
    auto* main = engine::GameObject::Create("Main")->AddComponent<testsupport::PassiveMainManager>();
    main->isLoading = c.loading;
    CheckInternetManager::hasInternet = c.online;
    EXPECT_FALSE(AudioManager::canPlay());

    EXPECT_EQ(audio->Play("click"), 0.0f);
    // Calls with and without a delay are both tried, since a delayed one could otherwise slip
    // through and sound during the second stepped below.
    EXPECT_EQ(audio->Play("click", 0.1f), 0.0f);
    EXPECT_EQ(audio->PlayDrop("click", 0.1f), 0.0f);
    EXPECT_EQ(audio->PlayUsed("ruby"), 0.0f);
    EXPECT_EQ(audio->PlayAdded("coins", 0.0f), 0.0f);
    EXPECT_EQ(audio->PlayAdded("coins", 0.1f), 0.0f);
    EXPECT_EQ(audio->PlayCollected("agro"), 0.0f);
    EXPECT_EQ(audio->PlayAnimal("animal_cow"), 0.0f);
    EXPECT_EQ(audio->PlayMine("stone"), 0.0f);
    EXPECT_EQ(audio->PlayOnPlaced("field_wheat"), 0.0f);
    audio->PlayLooped("engine");
    EXPECT_EQ(audio->loopedCount(), 0u);
    harness.StepSeconds(1.0);
    EXPECT_TRUE(AudioDevice::played().empty());

    // PlayBase skips the gate and returns the clip's 0.25. The single record after it also
    // confirms that none of the calls above was merely postponed.
    EXPECT_FLOAT_EQ(audio->PlayBase("click"), 0.25f);
    harness.Step();
    EXPECT_EQ(AudioDevice::played().size(), 1u);

    main->isLoading = false;
    CheckInternetManager::hasInternet = true;
    EXPECT_TRUE(AudioManager::canPlay());
    // The same instance plays again once both conditions are cleared, so the gate is checked per
    // call and not remembered. The clip name is built from the item, "ruby" giving "used_ruby".
    EXPECT_FLOAT_EQ(audio->PlayUsed("ruby"), 0.25f);
    harness.Step();
    EXPECT_EQ(AudioDevice::played().back().clip, "used_ruby");
}

// Either condition alone must silence the service, and so must both together. The fourth
// combination, loaded and online, is checked at the end of each run.
INSTANTIATE_TEST_SUITE_P(Gates, AudioManagerSilenceTest,
                         ::testing::Values(SilenceCase{"Loading", true, true}, SilenceCase{"Offline", false, false},
                                           SilenceCase{"LoadingAndOffline", true, false}),
                         [](const ::testing::TestParamInfo<SilenceCase>& info) { return info.param.name; });

}  // namespace
