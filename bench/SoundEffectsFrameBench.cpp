// What sound costs a frame of the farm the client opens against the stand-in
// on 127.0.0.1, with the mixer really at work (SDL's dummy driver, mixing on
// its audio thread): a frame that starts 20 effects through the sound
// service, beside the same frame starting none, in the same run. The
// effects are clips of their own (short tones as WAV), decoded before the
// measured frames as a played farm has them; between frames the effects are
// stopped outside the timing, so every measured frame finds free channels.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "bench/BenchFarm.h"
#include "engine/audio/AudioDevice.h"
#include "src/net/CheckInternetManager.h"
#include "src/services/AudioManager.h"
#include "tests/support/DiskAudio.h"

namespace {

constexpr int kEffectsPerFrame = 20;

struct SoundFarm : benchsupport::BenchFarm {
    SoundFarm() : BenchFarm("sound-effects-bench") {
        if (!ok) {
            return;
        }
        if (std::getenv("SDL_AUDIODRIVER") == nullptr) {
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        }
        for (int i = 0; i < kEffectsPerFrame; ++i) {
            const std::string name = "effect_" + std::to_string(i);
            clips[name] = testsupport::DiskAudio::Tone(name, 0.2, 0.3f, 0.0, 300.0 + 40.0 * i);
        }
        AudioManager::SetClipSource([this](const std::string& name) -> std::shared_ptr<const engine::AudioClip> {
            const auto it = clips.find(name);
            return it == clips.end() ? nullptr : it->second;
        });
        audio = AudioManager::Singleton();
        ok = audio != nullptr && engine::AudioDevice::Open() && AudioManager::canPlay();
        if (ok) {
            StartEffects();  // the first start decodes each clip
            harness->Step(2);
            audio->StopPlay();
        }
    }
    ~SoundFarm() {
        engine::AudioDevice::Close();
        AudioManager::SetClipSource(nullptr);
    }
    void StartEffects() {
        for (const auto& [name, clip] : clips) {
            audio->Play(name);
        }
    }

    std::map<std::string, std::shared_ptr<engine::AudioClip>> clips;
    AudioManager* audio = nullptr;
};

void FarmFrameStartingEffects(benchmark::State& state, bool effects) {
    SoundFarm farm;
    if (!farm.ok) {
        state.SkipWithError("the farm did not open with sound against the stand-in");
        return;
    }
    for (auto _ : state) {
        if (effects) {
            farm.StartEffects();
        }
        farm.harness->Step();
        state.PauseTiming();
        farm.audio->StopPlay();
        state.ResumeTiming();
    }
    state.counters["channels"] = engine::AudioDevice::channelCount();
    state.counters["dropped"] = static_cast<double>(engine::AudioDevice::droppedCount());
}

void BM_FarmFrameStarting20Effects(benchmark::State& state) { FarmFrameStartingEffects(state, true); }
BENCHMARK(BM_FarmFrameStarting20Effects)->Iterations(500)->Unit(benchmark::kMicrosecond);

// The floor: the same farm, device open, a frame starting no sound.
void BM_FarmFrameStartingNoEffect(benchmark::State& state) { FarmFrameStartingEffects(state, false); }
BENCHMARK(BM_FarmFrameStartingNoEffect)->Iterations(500)->Unit(benchmark::kMicrosecond);

}  // namespace
