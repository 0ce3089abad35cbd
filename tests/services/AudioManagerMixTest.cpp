// The sound service heard through the real mixer: its delayed-play backlog
// and its transitions' fades, read back from what SDL's disk driver wrote.
// Frames run at the pace of real time, so the service's game-time delays
// are positions in the output; tolerances are a few 10 ms buffers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/data/StoredSettings.h"
#include "src/core/ClientReset.h"
#include "src/core/MainManager.h"
#include "src/net/CheckInternetManager.h"
#include "src/services/AudioManager.h"
#include "tests/support/DiskAudio.h"
#include "tests/support/FrameHarness.h"

namespace {

using testsupport::DiskAudio;

constexpr float kLoud = 0.4f;

// "pop": a 30 ms tick; "whoosh": a transition, 50 ms of sound then 50 ms of
// silence; "ambience": a seamless hum.
const std::map<std::string, std::shared_ptr<engine::AudioClip>>& Clips() {
    static const std::map<std::string, std::shared_ptr<engine::AudioClip>> clips = {
        {"pop", DiskAudio::Tone("pop", 0.03, kLoud)},
        {"whoosh", DiskAudio::Tone("whoosh", 0.05, kLoud, 0.05, 880.0)},
        {"ambience", DiskAudio::Tone("ambience", 0.1, kLoud)},
    };
    return clips;
}

struct ServiceCase {
    const char* name;
    std::function<void(AudioManager&, testsupport::FrameHarness&)> play;
    std::function<void(const DiskAudio&)> check;
};

std::ostream& operator<<(std::ostream& os, const ServiceCase& c) { return os << c.name; }

void Run(testsupport::FrameHarness& harness, double seconds) { DiskAudio::RunRealTime(harness, seconds); }

void ExpectGapsOf(const std::vector<double>& onsets, std::size_t from, std::size_t to, double gap) {
    for (std::size_t i = from + 1; i < to; ++i) {
        EXPECT_NEAR(onsets[i] - onsets[i - 1], gap, 0.045) << "onset " << i;
    }
}

const std::vector<ServiceCase>& Cases() {
    static const std::vector<ServiceCase> cases = {
        {"TwoQuickRequestsPlayTheirDelayApartAndABurstDropsTheSeventh",
         [](AudioManager& audio, testsupport::FrameHarness& harness) {
             Run(harness, 0.05);
             audio.Play("pop", 0.1f);
             audio.Play("pop", 0.1f);
             Run(harness, 0.5);  // past the burst's gap: the next request starts a new one
             for (int i = 0; i < 7; ++i) {
                 audio.Play("pop", 0.1f);
             }
             Run(harness, 0.8);
         },
         [](const DiskAudio& out) {
             const auto onsets = out.Onsets();
             ASSERT_EQ(onsets.size(), 8u);  // 2, then 6 of the 7
             ExpectGapsOf(onsets, 0, 2, 0.1);
             EXPECT_GT(onsets[2] - onsets[1], 0.35);
             ExpectGapsOf(onsets, 2, 8, 0.1);
         }},
        {"ATransitionFadesTheLoopDownAroundItselfAndBackUp",
         [](AudioManager& audio, testsupport::FrameHarness& harness) {
             audio.StartPlayingAmbience();
             Run(harness, 0.2);
             audio.Play("whoosh");
             Run(harness, 1.4);  // 0.5 down, the whoosh's 0.1, 0.5 up
         },
         [](const DiskAudio& out) {
             const double end = out.length();
             ASSERT_FALSE(out.Onsets().empty());
             const double start = out.Onsets()[0];
             EXPECT_NEAR(out.Peak(start, start + 0.1), kLoud, 0.01);
             EXPECT_NEAR(out.Peak(end - 0.15, end - 0.05), kLoud, 0.01);
             // On the way down and up the loop passes through many levels,
             // and between the fades only the whoosh sounds, then nothing.
             std::vector<float> windows;
             for (double t = start + 0.1; t < end - 0.15; t += 0.02) {
                 windows.push_back(out.Peak(t, t + 0.02));
             }
             const auto quietest = std::min_element(windows.begin(), windows.end());
             EXPECT_LT(*quietest, 0.01f);
             int levels = 0;
             for (std::size_t i = 1; i < windows.size(); ++i) {
                 levels += std::abs(windows[i] - windows[i - 1]) > 0.005f && windows[i] > 0.01f ? 1 : 0;
             }
             EXPECT_GE(levels, 20);
             // Down takes about the fade's half second, from the quietest point back.
             const auto firstLow = std::find_if(windows.begin(), windows.end(), [](float w) { return w < kLoud * 0.5f; });
             ASSERT_NE(firstLow, windows.end());
             EXPECT_NEAR(static_cast<double>(quietest - firstLow) * 0.02, 0.3, 0.12);
         }},
    };
    return cases;
}

class AudioManagerMix : public ::testing::TestWithParam<ServiceCase> {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("audio-mix-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        engine::StoredSettings::ResetStaticParams();
        engine::StoredSettings::Open(folder_ / "settings.json");
        engine::AudioDevice::ResetStaticParams();
        ClientReset::ResetAll();
        MainManager::SetIsOnMainScene(true);
        CheckInternetManager::hasInternet = true;
        AudioManager::SetClipSource([](const std::string& name) -> std::shared_ptr<const engine::AudioClip> {
            const auto it = Clips().find(name);
            return it == Clips().end() ? nullptr : it->second;
        });
        AudioManager::SetInfo(engine::JSONNode::Parse(R"({"transitions":["whoosh"],"audios":[]})"));
    }
    void TearDown() override {
        ClientReset::ResetAll();
        AudioManager::SetClipSource(nullptr);
        engine::StoredSettings::ResetStaticParams();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    testsupport::FrameHarness harness;
    std::filesystem::path folder_;
};

TEST_P(AudioManagerMix, Case) {
    DiskAudio out;
    ASSERT_TRUE(out.opened()) << engine::AudioDevice::Describe();
    auto* audio = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
    audio->Initialize();
    harness.Step();
    GetParam().play(*audio, harness);
    out.Finish();
    GetParam().check(out);
}

INSTANTIATE_TEST_SUITE_P(Disk, AudioManagerMix, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
