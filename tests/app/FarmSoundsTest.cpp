// What the player hears of the farm opened on the default world against the
// stand-in: the stored mute flags at the cold start, the loop across a
// restart, effects cut by a visit, the loop paused under the no-internet
// window and ducked under the level-up fanfare. Read from the sound
// service's sources and the device's record of what started.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/StoredSettings.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/production/BaseProductionBehaviour.h"
#include "src/features/quests/LevelUpUIBehaviour.h"
#include "src/net/NoInternetUIBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/services/AudioManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "tests/support/OpenFarm.h"
#include "tests/support/OpenFarmFixture.h"

namespace {

// The world's "ambience" entry.
constexpr float kWorldLoopVolume = 0.6f;

// Fixture for the sound tests. Each test calls Open itself and then checks two views of the sound:
// the live sources through Loop and Effects, and the device's list of starts through LastPlayed.
class FarmSounds : public testsupport::OpenFarmFixture {
protected:
    FarmSounds() : OpenFarmFixture("farm-sounds") {}

    // Left empty so that the farm is not opened before the test body runs: Open takes the mute
    // flags as arguments, and they have to be stored before the client starts.
    void SetUp() override {}

    // The farm opened with these stored mute flags.
    void Open(bool muteMusic = false, bool muteSounds = false) {
        PrepareClient();
        // A fatal assertion inside PrepareClient returns only from PrepareClient, so the failure
        // has to be checked here. The tests do the same after Open.
        if (HasFatalFailure()) {
            return;
        }
        // Written before OpenFarm, so that the start finds them already stored; set later, they
        // would not test the cold start.
        engine::StoredSettings::SetInt(AudioManager::MUTE_MUSIC_KEY, muteMusic ? 1 : 0);
        engine::StoredSettings::SetInt(AudioManager::MUTE_SOUNDS_KEY, muteSounds ? 1 : 0);
        ASSERT_TRUE(testsupport::OpenFarm(*harness, server));
        testsupport::StandInClient::Connect(server);
        audio = AudioManager::Singleton();
        ASSERT_NE(audio, nullptr);
        // The open farm is not enough: the tests read the loop's clip and volume straight away, so
        // Open returns only once the source plays and has a clip.
        ASSERT_TRUE(StepUntil([&] { return Loop().isPlaying() && Loop().clip != nullptr; }))
            << "the farm's loop plays";
    }

    engine::AudioSource& Loop() const { return *audio->ambienceAudioSource.Get(); }
    engine::AudioSource& Effects() const { return *audio->soundsAudioSource.Get(); }

    // The last start of that clip the device recorded from `from` on, or null.
    static const engine::AudioDevice::Played* LastPlayed(const std::string& clip, std::size_t from = 0) {
        const auto& played = engine::AudioDevice::played();
        // Walks backwards, so the newest match wins. The index is unsigned and is used as i - 1,
        // which keeps an empty list from wrapping: with 8 entries and `from` 5, entries 7, 6 and 5
        // are looked at.
        for (std::size_t i = played.size(); i > from; --i) {
            if (played[i - 1].clip == clip) {
                return &played[i - 1];
            }
        }
        return nullptr;
    }

    // Taken once in Open and null before it. The restart test goes on using it, so it relies on
    // the same audio manager lasting through RestartGame.
    AudioManager* audio = nullptr;
};

struct MuteCase {
    const char* name;
    bool muteMusic;
    bool muteSounds;
};

class FarmSoundsMuted : public FarmSounds, public ::testing::WithParamInterface<MuteCase> {};

TEST_P(FarmSoundsMuted, TheStoredFlagsAtTheColdStartMuteTheLoopOrTheEffects) {
    const MuteCase& c = GetParam();
    Open(c.muteMusic, c.muteSounds);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Loop().mute, c.muteMusic);
    EXPECT_EQ(Effects().mute, c.muteSounds);
    const engine::AudioDevice::Played* loop = LastPlayed("ambience");
    ASSERT_NE(loop, nullptr);
    // A muted loop is still started and recorded, with its muted flag set, rather than skipped.
    EXPECT_EQ(loop->muted, c.muteMusic);

    // The list's size before an action serves as `from`, so an earlier start of the same clip
    // cannot pass for the new one.
    const std::size_t before = engine::AudioDevice::played().size();
    EXPECT_GT(audio->Play("ui_click"), 0.0f);
    harness->Step();
    const engine::AudioDevice::Played* click = LastPlayed("ui_click", before);
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->muted, c.muteSounds);
    // A looped effect has a source of its own, which must follow the sounds flag and not the music
    // flag.
    audio->PlayLooped("truck_engine");
    ASSERT_NE(audio->LoopedSource("truck_engine"), nullptr);
    EXPECT_EQ(audio->LoopedSource("truck_engine")->mute, c.muteSounds);
    audio->StopLooped("truck_engine");
}

// Each case sets just one flag, so swapped flags would fail both cases.
INSTANTIATE_TEST_SUITE_P(Flags, FarmSoundsMuted,
                         ::testing::Values(MuteCase{"Music", true, false}, MuteCase{"Sounds", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FarmSounds, ARestartFadesTheLoopOutAndTheNewFarmPlaysItAtTheWorldsVolume) {
    Open();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FLOAT_EQ(Loop().volume, kWorldLoopVolume);
    // Kept only to be compared with the later manager, never dereferenced after the restart.
    const MainManager* first = MainManager::Singleton();
    const std::size_t before = engine::AudioDevice::played().size();
    MainManager::RestartGame();
    harness->Step(3);
    EXPECT_LT(Loop().volume, kWorldLoopVolume) << "the loop fades out";
    ASSERT_TRUE(StepUntilAnswered([&] {
        const MainManager* main = MainManager::Singleton();
        // Without the comparison with `first`, the old manager, already inited, could end the wait
        // at once.
        return main != nullptr && main != first && main->isInited;
    })) << "the farm opens again";
    ASSERT_TRUE(StepUntil([&] { return LastPlayed("ambience", before) != nullptr; }));
    // Steps on past the start, so the checks below cover a loop that keeps its volume and not only
    // its first frame.
    harness->Step(60);
    EXPECT_TRUE(Loop().isPlaying());
    ASSERT_NE(Loop().clip, nullptr);
    EXPECT_EQ(Loop().clip->name, "ambience");
    EXPECT_FLOAT_EQ(Loop().volume, kWorldLoopVolume);
    EXPECT_FLOAT_EQ(LastPlayed("ambience", before)->volume, kWorldLoopVolume);
}

TEST_F(FarmSounds, FarmEventsActOnTheLoopAndTheEffects) {
    Open();
    ASSERT_FALSE(HasFatalFailure());
    UIManager* ui = UIManager::Singleton();

    // The no-internet window pauses the loop where it is; hiding it resumes it.
    {
        SCOPED_TRACE("the no-internet window");
        NoInternetUIBehaviour* noInternet = ui->noInternetUI.Get();
        ASSERT_NE(noInternet, nullptr);
        noInternet->Show();
        harness->Step();
        EXPECT_TRUE(Loop().isPaused());
        // A paused source must not advance at all, hence the exact comparison after ten steps.
        const double at = Loop().time();
        harness->Step(10);
        EXPECT_DOUBLE_EQ(Loop().time(), at);
        noInternet->Hide();
        harness->Step();
        EXPECT_TRUE(Loop().isPlaying());
        EXPECT_FLOAT_EQ(Loop().volume, kWorldLoopVolume);
    }

    // A visit of another farm cuts the effects still sounding.
    {
        SCOPED_TRACE("a visit");
        // A sound long enough to outlast the way there, so only the visit can end it.
        ASSERT_GT(audio->PlayBase("music"), 10.0f);
        harness->Step();
        ASSERT_GT(Effects().oneShotCount(), 0u) << "the effect sounds";
        const std::int64_t started = harness->frame();
        MainManager::Singleton()->StartVisitingPlayer("100005", false);
        ASSERT_TRUE(StepUntilAnswered([] {
            const MainManager* main = MainManager::Singleton();
            return !main->isLoading && !main->isVisitRunning();
        })) << "the visit ends";
        EXPECT_EQ(MainManager::Singleton()->visiting, MainManager::Visiting::Player);
        // Frames times seconds per frame gives the time passed: 300 frames of 1/60 s would be 5 s.
        // At 10 s or more the effect might have ended by itself, and the zero count below would
        // prove nothing about the visit.
        ASSERT_LT(static_cast<double>(harness->frame() - started) * harness->frameSeconds(), 10.0)
            << "the way there was shorter than the sound";
        EXPECT_EQ(Effects().oneShotCount(), 0u);
        MainManager::Singleton()->CancellVisitingPlayer();
        ASSERT_TRUE(StepUntilAnswered([] {
            const MainManager* main = MainManager::Singleton();
            return !main->isLoading && !main->isVisitRunning();
        })) << "home again";
        harness->Step(40);
    }
}

class FarmSoundsLevelUp : public FarmSounds {
protected:
    // Set on the server before Open, so the farm loads with this exp and the single collection in
    // the test is enough to level up.
    void SetUp() override { server.SetPlayerItem("100001", "exp", 119); }
};

// The level-up fanfare ducks the farm's loop around itself and gives it back.
TEST_F(FarmSoundsLevelUp, TheFanfareDucksTheLoopAndBringsItBack) {
    Open();
    ASSERT_FALSE(HasFatalFailure());
    BaseProductionBehaviour* mill = nullptr;
    // The map is keyed by map id, so the mill's id is found by searching the values for its server
    // key.
    for (const auto& [mapId, key] : WWWManager::Singleton().map_id_server_id) {
        if (key == "building_feed_mill_1") mill = MapObjectsManager::GetMapObject<BaseProductionBehaviour>(mapId);
    }
    ASSERT_NE(mill, nullptr);
    const std::size_t before = engine::AudioDevice::played().size();
    ASSERT_TRUE(mill->TryCollect(-1, true, -1, false, 0, 0));
    ASSERT_TRUE(StepUntil([&] { return audio->isTransition(); })) << "the level-up window's fanfare starts";
    float lowest = Loop().volume;
    ASSERT_TRUE(StepUntil([&] {
        // Sampled before the end of the transition is tested, so the last frame counts too:
        // volumes of 0.6, 0.3, 0 and 0.6 leave 0 as the lowest.
        lowest = std::min(lowest, Loop().volume);
        return !audio->isTransition();
    }));
    EXPECT_NE(LastPlayed("leveled_up", before), nullptr);
    EXPECT_FLOAT_EQ(lowest, 0.0f) << "the loop is ducked under the fanfare";
    EXPECT_TRUE(Loop().isPlaying());
    EXPECT_FLOAT_EQ(Loop().volume, kWorldLoopVolume);
}

}  // namespace
