// What the mixer really wrote, read back from SDL's disk driver: each case
// plays through sources on the open device at the pace of real time, then
// reads levels and onsets in the output. Tolerances are in buffers (10 ms)
// and ratios, so a loaded machine shifts positions without failing a case.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "tests/support/DiskAudio.h"
#include "tests/support/FrameHarness.h"

namespace {

using engine::AudioDevice;
using engine::AudioSource;
using testsupport::DiskAudio;

constexpr float kLoud = 0.5f;  // the test tones' amplitude

// What a case may act on: the frame clock and one ready-made source. A case that destroys the
// source must not use the pointer afterwards.
struct Stage {
    testsupport::FrameHarness& harness;
    AudioSource* source = nullptr;
    void Run(double seconds) { DiskAudio::RunRealTime(harness, seconds); }
};

// Split into two functions because the output is read only after the device has finished writing.
// The check therefore sees the recording and not the live sources.
struct MixCase {
    const char* name;
    std::function<void(Stage&)> play;
    std::function<void(const DiskAudio&)> check;
};

// GoogleTest prints a parameter through this operator when a case fails, so the report shows the
// name.
std::ostream& operator<<(std::ostream& os, const MixCase& c) { return os << c.name; }

// Sound of each onset from its start for `seconds`.
std::vector<float> OnsetPeaks(const DiskAudio& out, double seconds) {
    std::vector<float> peaks;
    for (double at : out.Onsets()) {
        peaks.push_back(out.Peak(at, at + seconds));
    }
    return peaks;
}

// How long the sound that starts at `from` lasts before 5 ms of silence.
double SoundingFor(const DiskAudio& out, double from) {
    // Walks forward in windows of 1 ms and moves the end along with each window that reaches 0.02.
    // A short dip therefore does not cut the sound off: only a gap of more than 5 ms stops the
    // walk. The silent tail is not counted, and a start in silence gives 0.
    double end = from;
    for (double t = from; t < out.length(); t += 0.001) {
        if (out.Peak(t, t + 0.001) >= 0.02f) {
            end = t + 0.001;
        } else if (t - end > 0.005) {
            break;
        }
    }
    return end - from;
}

// A static inside the function is built on the first call, so the list is ready when the suite's
// registration asks for it, whatever the order of other static set-up.
const std::vector<MixCase>& Cases() {
    static const std::vector<MixCase> cases = {
        {"AnEffectSoundsWhereSilenceWas",
         [](Stage& s) {
             s.Run(0.1);
             s.source->PlayOneShot(DiskAudio::Tone("click", 0.1, kLoud));
             s.Run(0.25);
         },
         [](const DiskAudio& out) {
             const auto onsets = out.Onsets();
             ASSERT_EQ(onsets.size(), 1u);
             // The request comes after 0.1 s, and the bound of 0.07 leaves three buffers of slack.
             EXPECT_GT(onsets[0], 0.07);  // silence before the request
             EXPECT_NEAR(out.Peak(onsets[0], onsets[0] + 0.1), kLoud, 0.01);
             EXPECT_NEAR(SoundingFor(out, onsets[0]), 0.1, 0.005);
         }},
        {"AMutedSourceWritesSilenceAndKeepsItsPlace",
         [](Stage& s) {
             s.source->clip = DiskAudio::Tone("long", 0.4, kLoud);
             s.source->mute = true;
             s.source->Play();
             // This effect lasts 0.1 s and is over before the sound is unmuted at 0.2 s, so it
             // must leave no onset of its own.
             s.source->PlayOneShot(DiskAudio::Tone("click", 0.1, kLoud));
             s.Run(0.2);
             s.source->mute = false;  // the clip goes on from where it is, heard
             s.Run(0.35);
         },
         [](const DiskAudio& out) {
             const auto onsets = out.Onsets();
             ASSERT_EQ(onsets.size(), 1u);
             EXPECT_GT(onsets[0], 0.15);
             // Only what was left of the clip is heard, not the clip anew.
             const double heard = SoundingFor(out, onsets[0]);
             // The clip lasts 0.4 s and about 0.2 s of it passes muted, leaving some 0.2 s to
             // hear. A clip started anew at the unmuting would last longer than this bound.
             EXPECT_LT(heard, 0.3);
             EXPECT_GT(heard, 0.05);
         }},
        {"ALoopRepeatsSampleExactly",
         [](Stage& s) {
             // The tone lasts 0.05 s and is followed by 0.05 s of silence, so the loop has an
             // onset every 0.1 s.
             s.source->clip = DiskAudio::Tone("loop", 0.05, kLoud, 0.05);
             s.source->loop = true;
             s.source->Play();
             s.Run(0.5);
             s.source->Stop();
             s.Run(0.05);
         },
         [](const DiskAudio& out) {
             const auto onsets = out.Onsets();
             // Half a second holds about five repetitions. Asking for four allows for a late
             // start.
             ASSERT_GE(onsets.size(), 4u);
             for (std::size_t i = 1; i < onsets.size(); ++i) {
                 // Measures from one onset to the next, so a late start does not matter and the
                 // tolerance can be 1 ms, far below a buffer.
                 EXPECT_NEAR(onsets[i] - onsets[i - 1], 0.1, 0.001) << "repetition " << i;
             }
         }},
        {"APausedLoopResumesWhereItWas",
         [](Stage& s) {
             // The level climbs from 0.1 to 0.5 over 0.4 s, so loudness tells the position in the
             // clip: after 0.2 s it is about 0.3.
             s.source->clip = DiskAudio::Ramp("rising", 0.4, 0.1f, 0.5f);
             s.source->loop = true;
             s.source->Play();
             s.Run(0.2);
             s.source->Pause();
             s.Run(0.15);
             s.source->UnPause();
             // The two sounding stretches add up to 0.3 s, less than the clip's 0.4 s, so the ramp
             // should not wrap round and fall back to its low start.
             s.Run(0.1);
             s.source->Stop();
         },
         [](const DiskAudio& out) {
             // Sound, the pause's silence, sound again at the level it had
             // reached (a clip started over would come back at 0.1).
             const auto onsets = out.Onsets();
             ASSERT_EQ(onsets.size(), 2u);
             // The first stretch of 0.2 s and the pause of 0.15 s put about 0.35 s between the
             // onsets.
             EXPECT_GT(onsets[1] - onsets[0], 0.3);
             const double paused = onsets[0] + SoundingFor(out, onsets[0]);
             // Takes the last 10 ms before the pause and compares them with the first 10 ms after
             // it. The ramp climbs 0.01 in that time, well within the tolerance of 0.03.
             const float before = out.Peak(paused - 0.01, paused);
             const float after = out.Peak(onsets[1], onsets[1] + 0.01);
             EXPECT_GT(before, 0.2f);
             EXPECT_NEAR(after, before, 0.03f);
         }},
        {"HalfTheVolumeIsHalfTheAmplitude",
         [](Stage& s) {
             // Shorter than the 0.15 s between requests, so each tone ends before the volume
             // changes and the three onsets stay apart.
             const auto tone = DiskAudio::Tone("tone", 0.08, kLoud);
             s.source->PlayOneShot(tone);
             s.Run(0.15);
             s.source->volume = 0.5f;
             s.source->PlayOneShot(tone);
             s.Run(0.15);
             s.source->volume = 1.f;
             s.source->PlayOneShot(tone, 0.5f);  // the one-shot's own scale counts the same
             s.Run(0.15);
         },
         [](const DiskAudio& out) {
             const auto peaks = OnsetPeaks(out, 0.08);
             ASSERT_EQ(peaks.size(), 3u);
             // Compares with the first tone instead of a fixed level, so only the effect of the
             // volume is measured.
             EXPECT_NEAR(peaks[1] / peaks[0], 0.5f, 0.02f);
             EXPECT_NEAR(peaks[2] / peaks[0], 0.5f, 0.02f);
         }},
        {"AVolumeSteppedOverFramesFadesTheLoopDownAndBack",
         [](Stage& s) {
             s.source->clip = DiskAudio::Tone("hum", 0.1, kLoud);  // 44 whole cycles: a seamless loop
             s.source->loop = true;
             s.source->Play();
             s.Run(0.1);
             // Eleven steps of 0.03 s lead from full volume to zero. Each lasts about three
             // buffers, so its level can be heard in the output.
             for (int step = 10; step >= 0; --step) {
                 s.source->volume = static_cast<float>(step) / 10.f;
                 s.Run(0.03);
             }
             for (int step = 0; step <= 10; ++step) {
                 s.source->volume = static_cast<float>(step) / 10.f;
                 s.Run(0.03);
             }
             s.Run(0.1);
         },
         [](const DiskAudio& out) {
             const auto onsets = out.Onsets();
             ASSERT_FALSE(onsets.empty());
             const double start = onsets[0];
             const double end = out.length();
             EXPECT_NEAR(out.Peak(start, start + 0.05), kLoud, 0.01);
             // The last stretch at full volume lasts over 0.1 s. The window stops 20 ms short of
             // the end, so a cut-off last buffer does not count.
             EXPECT_NEAR(out.Peak(end - 0.07, end - 0.02), kLoud, 0.01);
             // Down to nothing somewhere in the middle, with steps on the way.
             float quietest = 1.f;
             int levelsHeard = 0;
             float last = -1.f;
             // Looks only between the steady stretches at both ends, in windows as long as a
             // buffer.
             for (double t = start + 0.05; t < end - 0.1; t += 0.01) {
                 const float peak = out.Peak(t, t + 0.01);
                 quietest = std::min(quietest, peak);
                 // One volume step changes the peak by 0.05, so a move of more than 0.02 from the
                 // last counted level marks a new one, while small ripples are ignored. Near
                 // silence nothing is counted.
                 if (peak > 0.01f && std::abs(peak - last) > 0.02f) {
                     ++levelsHeard;
                     last = peak;
                 }
             }
             EXPECT_LT(quietest, 0.01f);
             // The fade passes ten audible levels on the way down and as many on the way back.
             // Asking for eight leaves room for steps that blur together, yet a sudden jump to
             // silence would fail.
             EXPECT_GE(levelsHeard, 8);
         }},
        {"ALoopingEffectStopsWhenItsObjectGoes",
         [](Stage& s) {
             s.source->clip = DiskAudio::Tone("engine", 0.1, kLoud);
             s.source->loop = true;
             s.source->Play();
             s.Run(0.2);
             // The source goes with its object, so the stage's pointer must not be used from here
             // on.
             engine::Object::Destroy(&s.source->gameObject());
             s.Run(0.2);
             // Asked here and not in the check, because the check runs only after the output is
             // finished.
             EXPECT_EQ(AudioDevice::soundingCount(), 0);
         },
         [](const DiskAudio& out) {
             ASSERT_FALSE(out.Onsets().empty());
             EXPECT_GT(out.Peak(0.0, out.length()), 0.4f);
             // The object goes about 0.2 s before the end, so the last 0.12 s must be exactly
             // silent, with some buffers to spare for the stop to take effect.
             EXPECT_EQ(out.Peak(out.length() - 0.12, out.length()), 0.f);
         }},
        {"ASceneChangeMidFadeSilencesTheSceneAndKeepsWhatWasKept",
         [](Stage& s) {
             auto* kept = engine::GameObject::Create("Kept")->AddComponent<AudioSource>();
             engine::SceneManager::DontDestroyOnLoad(&kept->gameObject());
             // Ticks of 20 ms with 80 ms of silence between them, unlike the unbroken hum of the
             // scene's source, so the two can be told apart in the output.
             kept->clip = DiskAudio::Tone("kept", 0.02, kLoud, 0.08);
             kept->loop = true;
             kept->volume = 0.5f;
             kept->Play();
             s.source->clip = DiskAudio::Tone("hum", 0.1, kLoud);
             s.source->loop = true;
             s.source->Play();
             s.Run(0.1);
             engine::SceneManager::RegisterScene("Next", [](engine::Scene&) {});
             for (int step = 10; step >= 5; --step) {
                 s.source->volume = static_cast<float>(step) / 10.f;
                 s.Run(0.02);
             }
             // Comes while the fade stands at half volume. The stage's source belongs to the scene
             // being left and must not be touched after this.
             engine::SceneManager::LoadScene("Next");
             s.Run(0.3);
             EXPECT_EQ(AudioDevice::soundingCount(), 1);
         },
         [](const DiskAudio& out) {
             // The kept loop's 20 ms ticks alone at the end, at its own volume.
             const double end = out.length();
             // The window of 0.2 s spans two periods of the loop, so it holds a tick wherever it
             // falls. The hum, had it gone on, would add to this peak.
             EXPECT_NEAR(out.Peak(end - 0.2, end), kLoud * 0.5f, 0.01);
             const auto onsets = out.Onsets();
             ASSERT_GE(onsets.size(), 2u);
             // The last two onsets lie one loop period apart, 0.02 plus 0.08 s, so the kept sound
             // ran on unbroken.
             EXPECT_NEAR(onsets.back() - onsets[onsets.size() - 2], 0.1, 0.001);
         }},
    };
    return cases;
}

class MixerOutput : public ::testing::TestWithParam<MixCase> {
protected:
    void SetUp() override { AudioDevice::ResetStaticParams(); }
    testsupport::FrameHarness harness;
};

TEST_P(MixerOutput, Case) {
    // The disk output must be open before the case plays anything, as a source on a closed device
    // leaves no sound to read back.
    DiskAudio out;
    ASSERT_TRUE(out.opened()) << AudioDevice::Describe();
    Stage stage{harness};
    stage.source = engine::GameObject::Create("Sound")->AddComponent<AudioSource>();
    GetParam().play(stage);
    // Must come before the check, which reads the levels of the whole recording.
    out.Finish();
    GetParam().check(out);
}

// The case name becomes part of the test's name, so it must be unique in the list and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Disk, MixerOutput, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
