// A sound the player would have heard and that has no clip goes to the
// missing-content report once; a lookup that only probes for a better clip
// and falls back does not, and neither does a miss before the audio bundle
// is there to ask.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/net/CheckInternetManager.h"
#include "src/services/AudioManager.h"
#include "src/services/MissingContent.h"
#include "tests/support/FrameHarness.h"

namespace {

// The clips this world has; any other name has none.
std::shared_ptr<const engine::AudioClip> MissingSoundClip(const std::string& name) {
    static const std::map<std::string, float> lengths = {{"placed", 0.25f}, {"music", 2.0f}, {"ui_click", 0.1f}};
    const auto it = lengths.find(name);
    if (it == lengths.end()) return nullptr;
    auto clip = std::make_shared<engine::AudioClip>(name);
    clip->length = it->second;
    return clip;
}

class MissingSound : public ::testing::Test {
protected:
    void SetUp() override {
        ClientReset::ResetAll();
        MissingContent::ResetStaticParams();
        MainManager::SetIsOnMainScene(true);
        CheckInternetManager::hasInternet = true;
        AudioManager::SetClipSource(MissingSoundClip);
        audio = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
        harness.Step();
    }
    void TearDown() override {
        AudioManager::SetClipSource(nullptr);
        ClientReset::ResetAll();
        MissingContent::ResetStaticParams();
    }

    testsupport::FrameHarness harness;
    AudioManager* audio = nullptr;
};

TEST_F(MissingSound, AnAudibleMissIsReportedOnceAndAProbeOrAnEarlyMissIsNot) {
    struct Case {
        const char* what;
        std::function<void(AudioManager&)> play;
        std::vector<std::string> reported;
    };
    const std::vector<Case> cases = {
        {"a one-shot without a clip, twice",
         [](AudioManager& a) {
             a.Play("coins_rain");
             a.Play("coins_rain");
         },
         {"coins_rain"}},
        {"a delayed burst without a clip", [](AudioManager& a) {
             a.Play("coins_rain", 0.1f);
             a.Play("coins_rain", 0.1f);
         },
         {"coins_rain"}},
        {"a composed name without a clip", [](AudioManager& a) { a.PlayUsed("material_saw"); }, {"used_material_saw"}},
        {"a looping effect without a clip", [](AudioManager& a) { a.PlayLooped("truck_engine"); }, {"truck_engine"}},
        {"the farm's loop without a clip", [](AudioManager& a) { a.StartPlayingAmbience(); }, {"ambience"}},
        // "placed_decoration" is only asked whether it exists; "placed" plays.
        {"a placement probe that falls back", [](AudioManager& a) { a.PlayOnPlaced("decoration_bench"); }, {}},
        {"a sound that has its clip", [](AudioManager& a) { a.Play("ui_click"); }, {}},
        // The shared lookup before the audio bundle is loaded: silence, but
        // nothing the world lacks.
        {"the shared lookup with no audio bundle yet",
         [](AudioManager& a) {
             AudioManager::SetClipSource(nullptr);
             a.Play("ui_click");
             a.PlayLooped("truck_engine");
             a.StartPlayingAmbience();
             AudioManager::SetClipSource(MissingSoundClip);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MissingContent::ResetStaticParams();
        c.play(*audio);
        harness.Step(40);  // the delayed plays come due
        EXPECT_EQ(MissingContent::Sounds(), c.reported);
        for (const std::string& name : c.reported) {
            EXPECT_GE(MissingContent::Count(MissingContent::Kind::Sound, name), 1u);
            EXPECT_EQ(MissingContent::Labels(MissingContent::Kind::Sound), c.reported);
        }
        EXPECT_FALSE(MissingContent::WasReported(MissingContent::Kind::Sound, "placed_decoration"));
        EXPECT_TRUE(MissingContent::Pictures().empty());
        EXPECT_TRUE(MissingContent::Texts().empty());
        audio->StopLooped("truck_engine");
    }
}

// A clip that is there but does not decode is silence the player hears as
// a missing sound: with a device open it is reported too, once.
TEST_F(MissingSound, AClipThatDoesNotDecodeIsReportedOnce) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_TRUE(engine::AudioDevice::Open()) << engine::AudioDevice::Describe();
    AudioManager::SetClipSource([](const std::string& name) -> std::shared_ptr<const engine::AudioClip> {
        if (name != "ui_click") return MissingSoundClip(name);
        auto clip = std::make_shared<engine::AudioClip>(name);
        clip->length = 0.1f;
        clip->encoded.assign(2000, 0x5a);
        return clip;
    });
    audio->Play("ui_click");
    harness.Step(10);
    audio->Play("ui_click");
    harness.Step(10);
    EXPECT_EQ(MissingContent::Sounds(), std::vector<std::string>{"ui_click"});
    EXPECT_EQ(MissingContent::Count(MissingContent::Kind::Sound, "ui_click"), 1u);
    engine::AudioDevice::Close();
}

}  // namespace
