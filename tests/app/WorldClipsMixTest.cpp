// Every clip the client ships and the default world's audio bundle holds,
// decoded the way the game hears it: read by the asset decoder, started by an
// audio source on an open device, its samples taken from the mixer. Each
// must decode, sound, and last what its side file says; the loops must also
// sound right up to their seam, where a gap would be heard once per turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetDecoder.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "tests/support/DiskAudio.h"
#include "tests/support/FrameHarness.h"
#include "tests/support/TestEnv.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioDevice;

std::vector<std::uint8_t> WorldClipBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::shared_ptr<const engine::AudioClip> LoadWorldClip(const fs::path& file) {
    fs::path sidePath = file;
    sidePath.replace_extension(".audio.json");
    const engine::AssetFile side{sidePath.filename().string(), WorldClipBytes(sidePath)};
    const auto assets = engine::AssetDecoder::Decode(engine::AssetKind::Audio, file.filename().string(),
                                                     WorldClipBytes(file), fs::exists(sidePath) ? &side : nullptr);
    return assets.empty() ? nullptr : std::dynamic_pointer_cast<const engine::AudioClip>(assets.front());
}

// The loudest sample of frames [from, to) of interleaved stereo, 0..1.
float WorldClipPeak(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    int peak = 0;
    for (std::size_t i = from * 2; i < std::min(to * 2, samples.size()); ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    }
    return static_cast<float>(peak) / 32767.f;
}

TEST(WorldClipsMix, EveryClipDecodesSoundsAndLastsWhatItsSideFileSays) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_TRUE(AudioDevice::Open({48000, 2, 1024})) << AudioDevice::Describe();
    const double rate = AudioDevice::openSettings().frequency;
    // The loops, and whether their own content sounds at the seam's end: the
    // music's last bar rings out to silence before it starts over.
    const std::map<std::string, bool> loops = {
        {"ambience", true}, {"music", false}, {"truck_engine", true}, {"dirigible", true}};
    // The long loops first, each decoded cold: the decode happens in the
    // frame the loop first starts, so its time is worth knowing.
    std::vector<fs::path> files;
    for (const fs::path& folder : {testsupport::SourceDir() / "resources/Audio",
                                   testsupport::SourceDir() / "tools/testserver/worlds/default/bundle-src/audio"}) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == ".mp3") {
                files.push_back(entry.path());
            }
        }
    }
    std::stable_partition(files.begin(), files.end(), [](const fs::path& p) {
        return p.stem() == "ambience" || p.stem() == "music";
    });
    ASSERT_GT(files.size(), 40u);
    testsupport::FrameHarness harness;
    auto* holder = engine::GameObject::Create("WorldClips");
    auto* source = holder->AddComponent<engine::AudioSource>();
    source->volume = 0.f;
    std::set<std::string> loopsSeen;
    for (const fs::path& file : files) {
        const std::string name = file.stem().string();
        SCOPED_TRACE(name);
        const auto clip = LoadWorldClip(file);
        ASSERT_NE(clip, nullptr);
        ASSERT_GT(clip->length, 0.f) << "no side file";
        source->clip = clip;
        source->loop = loops.contains(name);
        const auto started = std::chrono::steady_clock::now();
        source->Play();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        if (name == "ambience" || name == "music") {
            std::cout << "[ decode ] " << name << " (" << clip->length << " s) decoded in " << ms
                      << " ms on the main thread\n";
        }
        EXPECT_TRUE(source->isPlaying());
        const std::vector<std::int16_t> samples = AudioDevice::DecodedSamples(clip);
        const std::size_t frames = samples.size() / 2;
        ASSERT_GT(frames, 0u) << "does not decode";
        EXPECT_NEAR(static_cast<double>(frames) / rate, clip->length, 0.002);
        EXPECT_GT(WorldClipPeak(samples, 0, frames), 0.05f) << "silent";
        if (loops.contains(name)) {
            loopsSeen.insert(name);
            // The clips fade only their first and last 64 samples (3 ms), so
            // 10 ms at either end of the loop must already sound.
            const auto tenMs = static_cast<std::size_t>(rate / 100);
            EXPECT_GT(WorldClipPeak(samples, 0, tenMs), 0.01f) << "silence at the loop's start";
            if (loops.at(name)) {
                EXPECT_GT(WorldClipPeak(samples, frames - tenMs, frames), 0.01f) << "silence at the loop's end";
            }
        }
        source->Stop();
    }
    EXPECT_EQ(loopsSeen.size(), loops.size());
    engine::Object::Destroy(holder);
    harness.Step();
    AudioDevice::Close();
}

// The truck's engine turns once a second: heard through the mixer, turn after
// turn, it never drops out at its seam (a gap there is heard every second).
TEST(WorldClipsMix, TheTrucksEngineHumsOnAcrossItsSeamInTheMixedOutput) {
    AudioDevice::ResetStaticParams();
    testsupport::FrameHarness harness;
    testsupport::DiskAudio out;
    ASSERT_TRUE(out.opened()) << AudioDevice::Describe();
    const auto clip = LoadWorldClip(testsupport::SourceDir() /
                                    "tools/testserver/worlds/default/bundle-src/audio/truck_engine.mp3");
    ASSERT_NE(clip, nullptr);
    auto* source = engine::GameObject::Create("Engine")->AddComponent<engine::AudioSource>();
    source->clip = clip;
    source->loop = true;
    source->Play();
    testsupport::DiskAudio::RunRealTime(harness, 2.0 * clip->length + 0.6);
    source->Stop();
    const std::vector<float>& levels = out.Finish();
    // From its first sound, across at least two seams, the longest stretch
    // under a hundredth of full scale: a hum's own zero crossings last a
    // fraction of a millisecond.
    const auto first = std::find_if(levels.begin(), levels.end(), [](float l) { return l >= 0.01f; });
    ASSERT_NE(first, levels.end()) << "the engine was not heard";
    const std::size_t from = static_cast<std::size_t>(first - levels.begin());
    const std::size_t to = from + testsupport::DiskAudio::Frame(2.0 * clip->length + 0.2);
    ASSERT_LT(to, levels.size());
    std::size_t quiet = 0;
    std::size_t longest = 0;
    for (std::size_t f = from; f < to; ++f) {
        quiet = levels[f] < 0.01f ? quiet + 1 : 0;
        longest = std::max(longest, quiet);
    }
    EXPECT_LT(testsupport::DiskAudio::Seconds(longest), 0.004) << "a gap in the engine's hum";
}

}  // namespace
