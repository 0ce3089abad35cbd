#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// Where an MP3's own samples lie in what a decoder gives out. The encoder
// starts with a delay of its own and pads the last frame; the decoder adds a
// delay of its own too. A loop played as decoded therefore has near-silence
// at its seam. LAME records its delay and padding in a tag in the first
// frame (the "Info"/"Xing" header, then its "LAME" extension); a stream
// without that tag is what LAME writes where the first frame is too small to
// hold it (low-rate mono), and then the clip's side file gives the length.
class Mp3Gapless {
public:
    // Samples the layer III decoder gives out before the first encoded one.
    static constexpr int kDecoderDelay = 529;
    // What LAME puts before the first sample of every stream it writes.
    static constexpr int kLameDelay = 576;

    struct Frame {
        int version = 1;  // 1, 2, or 25 for MPEG-2.5
        int channels = 2;
        int sampleRate = 0;
        int samplesPerFrame = 0;
        int sideInfoSize = 0;  // after the header and its CRC
        bool crc = false;
        std::size_t size = 0;  // header included
    };

    struct Stream {
        std::size_t firstFrame = 0;  // byte offset of the first frame (after an ID3v2 tag)
        Frame first;
        bool tagged = false;  // the first frame is the encoder's tag, no audio
        int delay = 0;
        int padding = 0;
        std::int64_t frames = 0;  // audio frames, as the tag counts them
        // The stream's own samples: frames × samples per frame − delay − padding.
        std::int64_t samples() const { return frames * first.samplesPerFrame - delay - padding; }
    };

    // A layer III frame header at `bytes`; none when it is not one.
    static std::optional<Frame> ParseHeader(const std::uint8_t* bytes, std::size_t size);
    // The stream's first frame and its tag; none when the bytes are no MP3.
    static std::optional<Stream> Read(const std::vector<std::uint8_t>& bytes);

    // What to hand the decoder: the tag frame left out (so the decoder does
    // not trim by it on its own, which some builds do and some do not) and
    // two silent frames after the last, so the decoder gives out the tail it
    // holds back.
    static std::vector<std::uint8_t> Prepared(const std::vector<std::uint8_t>& bytes, const Stream& stream);

    // The span of the prepared stream's decoded samples (at the stream's own
    // rate) that is the clip. `sideSamples` is the true length the clip's
    // side file gives (0: none); it is used only without a tag.
    struct Span {
        std::int64_t skip = 0;
        std::int64_t keep = -1;  // -1: to the end
    };
    static Span Trim(const Stream& stream, std::int64_t sideSamples);
};

}  // namespace engine
