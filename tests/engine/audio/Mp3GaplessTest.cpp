// Gapless MP3: the tag read from bytes, and what the mixer's decode keeps of
// a stream LAME wrote, checked by clicks at known samples.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mp3Gapless.h"

namespace {

using engine::AudioDevice;
using engine::Mp3Gapless;

void PutMp3Bytes(std::vector<std::uint8_t>& out, std::size_t at, std::initializer_list<int> bytes) {
    for (int b : bytes) {
        out[at++] = static_cast<std::uint8_t>(b);
    }
}

// One frame with `header`, and an Info tag after `side` bytes of side info
// when `tag`: 41 frames, LAME's delay 576 and padding 990.
std::vector<std::uint8_t> Mp3TagFrame(std::initializer_list<int> header, std::size_t size, std::size_t side, bool tag) {
    std::vector<std::uint8_t> out(size, 0);
    PutMp3Bytes(out, 0, header);
    if (tag) {
        std::size_t at = 4 + side;
        PutMp3Bytes(out, at, {'I', 'n', 'f', 'o', 0, 0, 0, 1, 0, 0, 0, 41});  // flags: frame count only
        at += 12;
        PutMp3Bytes(out, at, {'L', 'A', 'M', 'E', '3', '.', '1', '0', '0'});
        PutMp3Bytes(out, at + 21, {0x24, 0x03, 0xde});
    }
    return out;
}

struct Mp3TagCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool mp3;
    bool tagged;
    int rate;
    int samplesPerFrame;
};

TEST(Mp3GaplessTest, ReadsTheEncodersDelayAndPaddingFromTheFirstFrame) {
    // MPEG-2 22.05 kHz mono 64 kbps (208-byte frames, 9 bytes of side info);
    // MPEG-1 44.1 kHz joint stereo 128 kbps (417 bytes, 32 of side info).
    auto withId3 = Mp3TagFrame({0xff, 0xf3, 0x80, 0xc4}, 208, 9, true);
    std::vector<std::uint8_t> id3 = {'I', 'D', '3', 4, 0, 0, 0, 0, 0, 20};
    id3.resize(30, 0);
    withId3.insert(withId3.begin(), id3.begin(), id3.end());
    const std::vector<Mp3TagCase> cases = {
        {"mono low rate, tagged", Mp3TagFrame({0xff, 0xf3, 0x80, 0xc4}, 208, 9, true), true, true, 22050, 576},
        {"stereo full rate, tagged", Mp3TagFrame({0xff, 0xfb, 0x90, 0x44}, 417, 32, true), true, true, 44100, 1152},
        {"behind an ID3v2 tag", withId3, true, true, 22050, 576},
        {"no tag", Mp3TagFrame({0xff, 0xf3, 0x80, 0xc4}, 208, 9, false), true, false, 22050, 576},
        {"tag at the wrong place", Mp3TagFrame({0xff, 0xf3, 0x80, 0xc4}, 208, 17, true), true, false, 22050, 576},
        {"not layer III", Mp3TagFrame({0xff, 0xfd, 0x90, 0x44}, 417, 32, true), false, false, 0, 0},
        {"cut short", std::vector<std::uint8_t>{0xff, 0xf3, 0x80, 0xc4, 0, 0}, false, false, 0, 0},
        {"no sync", std::vector<std::uint8_t>(300, 0x55), false, false, 0, 0},
    };
    for (const Mp3TagCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto stream = Mp3Gapless::Read(c.bytes);
        ASSERT_EQ(stream.has_value(), c.mp3);
        if (!stream) {
            continue;
        }
        EXPECT_EQ(stream->tagged, c.tagged);
        EXPECT_EQ(stream->first.sampleRate, c.rate);
        EXPECT_EQ(stream->first.samplesPerFrame, c.samplesPerFrame);
        if (c.tagged) {
            EXPECT_EQ(stream->delay, 576);
            EXPECT_EQ(stream->padding, 990);
            EXPECT_EQ(stream->frames, 41);
            EXPECT_EQ(stream->samples(), 41 * c.samplesPerFrame - 576 - 990);
            const auto span = Mp3Gapless::Trim(*stream, 12345);  // the tag wins over a side file
            EXPECT_EQ(span.skip, 576 + Mp3Gapless::kDecoderDelay);
            EXPECT_EQ(span.keep, stream->samples());
            // The decoder gets the stream without the tag frame and two silent frames after it.
            const auto prepared = Mp3Gapless::Prepared(c.bytes, *stream);
            EXPECT_EQ(prepared.size(), c.bytes.size() + stream->first.size);
        } else {
            EXPECT_EQ(Mp3Gapless::Trim(*stream, 0).keep, -1);
            EXPECT_EQ(Mp3Gapless::Trim(*stream, 22050).skip, Mp3Gapless::kLameDelay + Mp3Gapless::kDecoderDelay);
        }
    }
}

// What LAME writes for a second of silence with a click at each of `clicks`.
// Written to a file, LAME puts its tag in the first frame when the frame can
// hold it; written to a pipe, or at a rate whose frames are too small, it
// writes none.
std::vector<std::uint8_t> LameClicks(const std::vector<int>& clicks, int kbps, bool toFile) {
    const auto dir = std::filesystem::temp_directory_path();
    const std::string stem = (dir / ("mp3-gapless-" + std::to_string(::getpid()))).string();
    std::vector<std::int16_t> pcm(22050, 0);
    for (int k : clicks) {
        pcm[static_cast<std::size_t>(k)] = 30000;
    }
    {
        std::ofstream raw(stem + ".raw", std::ios::binary);
        raw.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(pcm.size() * 2));
    }
    const std::string command = "lame --quiet -r -s 22.05 --bitwidth 16 --signed --little-endian --resample 22.05 -m m --cbr -b " +
                                std::to_string(kbps) + " -q 5 --noreplaygain " +
                                (toFile ? "'" + stem + ".raw' '" + stem + ".mp3'"
                                        : "- - < '" + stem + ".raw' > '" + stem + ".mp3'") +
                                " 2>/dev/null";
    std::vector<std::uint8_t> bytes;
    if (std::system(command.c_str()) == 0) {
        std::ifstream in(stem + ".mp3", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::filesystem::remove(stem + ".raw");
    std::filesystem::remove(stem + ".mp3");
    return bytes;
}

TEST(Mp3GaplessTest, AClickAtAKnownSampleLandsThereInTheMixersSamples) {
    if (std::system("command -v lame >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "lame is not installed (scripts/setup installs it)";
    }
    ASSERT_TRUE(AudioDevice::Open({48000, 2, 1024})) << AudioDevice::Describe();
    const double ratio = 48000.0 / 22050.0;
    const std::vector<int> clicks = {300, 11025, 21700};
    struct Case {
        const char* name;
        int kbps;
        bool toFile;
        bool tagged;
    };
    for (const Case& c : {Case{"tagged", 64, true, true}, Case{"untagged, through a pipe", 64, false, false},
                          Case{"untagged, frames too small for a tag", 24, true, false}}) {
        SCOPED_TRACE(c.name);
        auto clip = std::make_shared<engine::AudioClip>(std::string("click_") + c.name);
        clip->encoded = LameClicks(clicks, c.kbps, c.toFile);
        clip->length = 1.0f;
        clip->frequency = 22050;
        clip->channels = 1;
        ASSERT_FALSE(clip->encoded.empty());
        ASSERT_EQ(Mp3Gapless::Read(clip->encoded)->tagged, c.tagged);
        const std::vector<std::int16_t> samples = AudioDevice::DecodedSamples(clip);
        const std::size_t frames = samples.size() / 2;
        EXPECT_NEAR(static_cast<double>(frames), 22050 * ratio, 2.0);
        // Each click's loudest output sample, in the window around where it belongs.
        for (int k : clicks) {
            const double expected = k * ratio;
            std::size_t loudest = 0;
            int level = 0;
            for (std::size_t f = 0; f < frames; ++f) {
                if (std::abs(samples[2 * f]) > level) {
                    const double off = static_cast<double>(f) - expected;
                    if (off > -200 && off < 200) {
                        level = std::abs(samples[2 * f]);
                        loudest = f;
                    }
                }
            }
            EXPECT_GT(level, 8000) << "click at " << k;
            EXPECT_NEAR(static_cast<double>(loudest), expected, 3.0) << "click at " << k;
        }
    }
    AudioDevice::Close();
}

}  // namespace
