#pragma once

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "tests/support/FrameHarness.h"

namespace testsupport {

// The real mixer heard through SDL's "disk" driver: the device is opened on a
// file of the test's own, the mixed samples land there as they would reach a
// speaker (in real time), and after Finish the test reads them back.
// Positions in that file are what the assertions read, never our own speed.
class DiskAudio {
public:
    // 10 ms buffers: the driver's pace is then exact (it sleeps whole
    // milliseconds), and a sound's start lands within 10 ms of its request.
    static constexpr int kFrequency = 48000;
    static constexpr int kChannels = 2;
    static constexpr int kBufferFrames = 480;

    DiskAudio() {
        static int serial = 0;
        file_ = std::filesystem::temp_directory_path() /
                ("disk-audio-" + std::to_string(::getpid()) + "-" + std::to_string(++serial) + ".raw");
        Keep("SDL_AUDIODRIVER", driver_);
        Keep("SDL_DISKAUDIOFILE", file_env_);
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
        opened_ = engine::AudioDevice::Open({kFrequency, kChannels, kBufferFrames});
    }
    ~DiskAudio() {
        engine::AudioDevice::Close();
        Restore("SDL_AUDIODRIVER", driver_);
        Restore("SDL_DISKAUDIOFILE", file_env_);
        std::error_code ec;
        std::filesystem::remove(file_, ec);
    }
    DiskAudio(const DiskAudio&) = delete;
    DiskAudio& operator=(const DiskAudio&) = delete;

    bool opened() const { return opened_; }

    // Closes the device and reads what it wrote: one level (0..1) per sample
    // frame, the louder of the two channels.
    const std::vector<float>& Finish() {
        engine::AudioDevice::Close();
        std::ifstream in(file_, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::size_t frames = bytes.size() / (sizeof(std::int16_t) * kChannels);
        levels_.assign(frames, 0.f);
        for (std::size_t f = 0; f < frames; ++f) {
            float level = 0.f;
            for (int c = 0; c < kChannels; ++c) {
                std::int16_t sample = 0;
                std::memcpy(&sample, bytes.data() + (f * kChannels + static_cast<std::size_t>(c)) * sizeof sample,
                            sizeof sample);
                level = std::max(level, std::abs(static_cast<float>(sample)) / 32767.f);
            }
            levels_[f] = level;
        }
        return levels_;
    }

    static double Seconds(std::size_t frame) { return static_cast<double>(frame) / kFrequency; }
    static std::size_t Frame(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kFrequency)); }

    // The loudest level between two moments of the output.
    float Peak(double from, double to) const {
        const std::size_t a = std::min(Frame(std::max(0.0, from)), levels_.size());
        const std::size_t b = std::min(Frame(std::max(from, to)), levels_.size());
        float peak = 0.f;
        for (std::size_t f = a; f < b; ++f) {
            peak = std::max(peak, levels_[f]);
        }
        return peak;
    }

    // Where sound starts after at least `gap` seconds of silence (levels
    // under `threshold`), in seconds from the device's opening.
    std::vector<double> Onsets(float threshold = 0.02f, double gap = 0.005) const {
        std::vector<double> onsets;
        const std::size_t quiet = Frame(gap);
        std::size_t silent = quiet;  // the start of the file counts as silence
        for (std::size_t f = 0; f < levels_.size(); ++f) {
            if (levels_[f] >= threshold) {
                if (silent >= quiet) {
                    onsets.push_back(Seconds(f));
                }
                silent = 0;
            } else {
                ++silent;
            }
        }
        return onsets;
    }

    double length() const { return Seconds(levels_.size()); }

    // A clip whose encoded bytes are a WAV file of the device's format: a
    // sine of `seconds` at `amplitude` (0..1), then `silence` seconds.
    static std::shared_ptr<engine::AudioClip> Tone(const std::string& name, double seconds, float amplitude,
                                                   double silence = 0.0, double hertz = 440.0) {
        return Ramp(name, seconds, amplitude, amplitude, silence, hertz);
    }
    // The same with the amplitude going from `from` to `to` over the sound,
    // so a level in the output tells where in the clip it was.
    static std::shared_ptr<engine::AudioClip> Ramp(const std::string& name, double seconds, float from, float to,
                                                   double silence = 0.0, double hertz = 440.0) {
        const std::size_t sounding = Frame(seconds);
        const std::size_t frames = sounding + Frame(silence);
        std::vector<std::int16_t> samples(frames * kChannels, 0);
        for (std::size_t f = 0; f < sounding; ++f) {
            const double amplitude = from + (to - from) * static_cast<double>(f) / static_cast<double>(sounding);
            const double value = amplitude * std::sin(2.0 * std::numbers::pi * hertz * Seconds(f));
            for (int c = 0; c < kChannels; ++c) {
                samples[f * kChannels + static_cast<std::size_t>(c)] =
                    static_cast<std::int16_t>(std::lround(value * 32767.0));
            }
        }
        auto clip = std::make_shared<engine::AudioClip>(name);
        clip->length = static_cast<float>(Seconds(frames));
        clip->frequency = kFrequency;
        clip->channels = kChannels;
        clip->encoded = Wav(samples);
        return clip;
    }

    // Frames of the harness at the pace of real time (the driver writes in
    // real time): each frame is given the real time since the one before.
    static void RunRealTime(FrameHarness& harness, double seconds) {
        using Clock = std::chrono::steady_clock;
        const double frameSeconds = harness.frameSeconds();
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        auto last = Clock::now();
        while (last < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
            const auto now = Clock::now();
            harness.SetFrameSeconds(std::chrono::duration<double>(now - last).count());
            harness.Step();
            last = now;
        }
        harness.SetFrameSeconds(frameSeconds);
    }

private:
    static std::vector<std::uint8_t> Wav(const std::vector<std::int16_t>& samples) {
        std::vector<std::uint8_t> out;
        const auto put32 = [&out](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) {
                out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
            }
        };
        const auto put16 = [&out](std::uint16_t v) {
            out.push_back(static_cast<std::uint8_t>(v));
            out.push_back(static_cast<std::uint8_t>(v >> 8));
        };
        const auto tag = [&out](const char* t) {
            for (int i = 0; i < 4; ++i) {
                out.push_back(static_cast<std::uint8_t>(t[i]));
            }
        };
        const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(std::int16_t));
        tag("RIFF");
        put32(36 + dataBytes);
        tag("WAVE");
        tag("fmt ");
        put32(16);
        put16(1);  // PCM
        put16(kChannels);
        put32(kFrequency);
        put32(kFrequency * kChannels * 2);
        put16(kChannels * 2);
        put16(16);
        tag("data");
        put32(dataBytes);
        for (std::int16_t s : samples) {
            put16(static_cast<std::uint16_t>(s));
        }
        return out;
    }

    static void Keep(const char* name, std::optional<std::string>& kept) {
        const char* value = std::getenv(name);
        kept = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }
    static void Restore(const char* name, const std::optional<std::string>& kept) {
        if (kept) {
            ::setenv(name, kept->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

    std::filesystem::path file_;
    std::optional<std::string> driver_;
    std::optional<std::string> file_env_;
    bool opened_ = false;
    std::vector<float> levels_;
};

}  // namespace testsupport
