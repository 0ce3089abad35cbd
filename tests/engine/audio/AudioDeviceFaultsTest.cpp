// The device's faults: none to open, opened twice, closed under playing
// sounds, clips that do not decode, every channel busy. None may crash or
// leave anything sounding, and the record of what was started stays whole.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/support/DiskAudio.h"
#include "tests/support/FrameHarness.h"

namespace {

using engine::AudioDevice;
using engine::AudioSource;
using testsupport::DiskAudio;

// The warnings written while it lives.
class LogWatch {
public:
    // The sink captures this object's address, so the watch must stay where it is and the sink
    // must be replaced before it goes, which the destructor does.
    LogWatch() {
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level >= engine::LogLevel::Warning) {
                warnings.emplace_back(line);
            }
        });
    }
    ~LogWatch() { engine::Log::SetSink({}); }
    // Counts the lines that contain the part, so a line holding it twice still counts once.
    int Count(const std::string& part) const {
        int n = 0;
        for (const auto& line : warnings) {
            n += line.find(part) != std::string::npos ? 1 : 0;
        }
        return n;
    }
    std::vector<std::string> warnings;
};

class AudioDeviceFaults : public ::testing::Test {
protected:
    void SetUp() override {
        // The device and its record of plays are static, so each test starts from a cleared state.
        AudioDevice::ResetStaticParams();
        source = engine::GameObject::Create("Sound")->AddComponent<AudioSource>();
    }
    testsupport::FrameHarness harness;
    AudioSource* source = nullptr;
};

TEST_F(AudioDeviceFaults, ARunOpensTheDeviceWithAWindowOrWhenADriverIsNamed) {
    struct Row {
        bool window;
        const char* driver;  // null: SDL_AUDIODRIVER unset
        bool opens;
    };
    // The value is copied into a string because the pointer from getenv may become invalid once
    // the variable is set again below. An unset variable is kept apart from an empty one, so it
    // can be put back exactly.
    const std::optional<std::string> before =
        std::getenv("SDL_AUDIODRIVER") ? std::optional<std::string>(std::getenv("SDL_AUDIODRIVER")) : std::nullopt;
    // An empty driver name counts as none, so the second row stays closed like the first. Naming a
    // driver opens the device even without a window.
    for (const Row row : {Row{false, nullptr, false}, Row{false, "", false}, Row{false, "dummy", true},
                          Row{true, "dummy", true}}) {
        if (row.driver) {
            ::setenv("SDL_AUDIODRIVER", row.driver, 1);
        } else {
            ::unsetenv("SDL_AUDIODRIVER");
        }
        EXPECT_EQ(AudioDevice::OpenForRun(row.window), row.opens) << row.window << " " << (row.driver ? row.driver : "-");
        EXPECT_EQ(AudioDevice::isOpen(), row.opens);
        EXPECT_NE(AudioDevice::Describe().find(row.opens ? "dummy driver" : "silent"), std::string::npos)
            << AudioDevice::Describe();
        // Each row must start from a closed device, or the next one would find this row's device
        // still open.
        AudioDevice::Close();
    }
    if (before) {
        ::setenv("SDL_AUDIODRIVER", before->c_str(), 1);
    } else {
        ::unsetenv("SDL_AUDIODRIVER");
    }
}

TEST_F(AudioDeviceFaults, ADriverThatDoesNotOpenLeavesTheGameSilentAndSaysWhyOnce) {
    LogWatch log;
    const std::optional<std::string> before =
        std::getenv("SDL_AUDIODRIVER") ? std::optional<std::string>(std::getenv("SDL_AUDIODRIVER")) : std::nullopt;
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(AudioDevice::OpenForRun(true));
    if (before) {
        ::setenv("SDL_AUDIODRIVER", before->c_str(), 1);
    } else {
        ::unsetenv("SDL_AUDIODRIVER");
    }
    EXPECT_EQ(log.Count("the game runs silent"), 1);
    // The opening bracket after "silent" is where the reason for the failure begins.
    EXPECT_NE(AudioDevice::Describe().find("silent ("), std::string::npos);
    // Silent, the sources still keep their record and their clock.
    source->clip = DiskAudio::Tone("tone", 0.1, 0.5f);
    source->Play();
    source->PlayOneShot(DiskAudio::Tone("click", 0.1, 0.5f));
    EXPECT_TRUE(source->isPlaying());
    // Both the clip and the one-shot are recorded although no device is open. The sounding count
    // below stays at zero, as it speaks only for real channels.
    EXPECT_EQ(AudioDevice::played().size(), 2u);
    EXPECT_EQ(AudioDevice::soundingCount(), 0);
    AudioDevice::Close();  // closing what never opened
}

TEST_F(AudioDeviceFaults, OpenTwiceKeepsTheDeviceAndCloseUnderPlayingSoundsSilencesThem) {
    DiskAudio out;
    ASSERT_TRUE(out.opened()) << AudioDevice::Describe();
    source->clip = DiskAudio::Tone("loop", 0.1, 0.5f);
    source->loop = true;
    source->Play();
    source->PlayOneShot(DiskAudio::Tone("click", 1.0, 0.5f));
    // The looping clip and the one-shot take a channel each.
    EXPECT_EQ(AudioDevice::soundingCount(), 2);
    EXPECT_TRUE(AudioDevice::Open());  // the open device stays, its sounds too
    EXPECT_EQ(AudioDevice::soundingCount(), 2);

    AudioDevice::Close();
    EXPECT_EQ(AudioDevice::soundingCount(), 0);
    // Frames go on after the close, and the volume changes between them, so the source updates
    // itself while the channels it held are gone.
    harness.Step(2);
    source->volume = 0.3f;
    harness.Step();

    // Opened again, the old source's stale channels are not its own any more:
    // its Stop leaves the new sound alone.
    ASSERT_TRUE(AudioDevice::Open({DiskAudio::kFrequency, DiskAudio::kChannels, DiskAudio::kBufferFrames}));
    auto* other = engine::GameObject::Create("Other")->AddComponent<AudioSource>();
    other->clip = DiskAudio::Tone("other", 1.0, 0.5f);
    other->Play();
    // The old source was never stopped, so it may still remember channel numbers from before the
    // close, and the new device can hand out the same numbers. None of these three calls may touch
    // the other source's sound.
    source->Stop();
    source->Pause();
    source->UnPause();
    EXPECT_EQ(AudioDevice::soundingCount(), 1);
    // Destroying the old source is one more way it could release a channel it no longer owns. The
    // step lets the destruction run its course before the count is checked.
    engine::Object::Destroy(&source->gameObject());
    harness.Step();
    EXPECT_EQ(AudioDevice::soundingCount(), 1);
    AudioDevice::Close();
    EXPECT_EQ(AudioDevice::soundingCount(), 0);
}

TEST_F(AudioDeviceFaults, AClipThatDoesNotDecodeIsReportedOnceAndPlaysNothing) {
    LogWatch log;
    DiskAudio out;
    ASSERT_TRUE(out.opened()) << AudioDevice::Describe();
    auto garbage = std::make_shared<engine::AudioClip>("broken_chirp");
    garbage->length = 0.2f;
    garbage->encoded = {'n', 'o', 't', ' ', 'a', 'u', 'd', 'i', 'o', 0, 1, 2, 3, 4, 5, 6};
    // Gets a length but no encoded bytes, so it covers missing data as opposed to bad data.
    auto empty = std::make_shared<engine::AudioClip>("empty_chirp");
    empty->length = 0.2f;
    // Each round makes three requests, two of them for the broken clip. It is asked for six times
    // in all, yet must be reported once.
    for (int i = 0; i < 3; ++i) {
        source->PlayOneShot(garbage);
        source->PlayOneShot(empty);
        source->clip = garbage;
        source->Play();
        DiskAudio::RunRealTime(harness, 0.03);
    }
    EXPECT_EQ(AudioDevice::soundingCount(), 0);
    out.Finish();
    // Compared with exact zero: failed clips may not leave even a faint click in the output.
    EXPECT_EQ(out.Peak(0.0, out.length()), 0.f);
    EXPECT_EQ(log.Count("\"broken_chirp\" does not decode"), 1);
    EXPECT_EQ(log.Count("\"empty_chirp\" does not decode"), 1);
    // The record still says what the game asked for.
    EXPECT_EQ(AudioDevice::played().size(), 9u);
}

TEST_F(AudioDeviceFaults, ChannelsGrowUpToTheCapAndPlaysBeyondItAreDropped) {
    LogWatch log;
    DiskAudio out;
    ASSERT_TRUE(out.opened()) << AudioDevice::Describe();
    // Two seconds is long enough for the first tones to be still sounding when the last is asked
    // for, so no channel frees itself during the loop.
    const auto longTone = DiskAudio::Tone("long", 2.0, 0.01f);
    const int asked = AudioDevice::kMaxChannels + 40;
    for (int i = 0; i < asked; ++i) {
        source->PlayOneShot(longTone);
    }
    EXPECT_EQ(AudioDevice::channelCount(), AudioDevice::kMaxChannels);
    EXPECT_EQ(AudioDevice::soundingCount(), AudioDevice::kMaxChannels);
    // Exactly the 40 requests beyond the cap are dropped, and together they give a single warning.
    EXPECT_EQ(AudioDevice::droppedCount(), 40);
    EXPECT_EQ(log.Count("channels are sounding"), 1);
    // Stop ends one-shots as well as the clip, which frees all the channels at once.
    source->Stop();
    EXPECT_EQ(AudioDevice::soundingCount(), 0);
    source->PlayOneShot(longTone);  // room again
    EXPECT_EQ(AudioDevice::soundingCount(), 1);
}

}  // namespace
