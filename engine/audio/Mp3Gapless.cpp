/*
 * Turns raw MP3 bytes into what a gapless loop needs: which bytes to decode and which decoded
 * samples to keep. Read skips an ID3v2 tag, has ParseHeader check the first frame and ReadTag look
 * for delay, padding and frame count in it. The resulting Stream then goes to Prepared, together
 * with the same bytes, and to Trim. The two must be used as a pair, because Trim's sample counts
 * assume the tag frame was cut out by Prepared.
 */
#include "engine/audio/Mp3Gapless.h"

#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// Layer III rates in kbit/s, indexed by the header's four bitrate bits. ParseHeader refuses
// indices 0 and 15 before the lookup, so their zeros never reach the size formula.
constexpr int kBitratesV1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
constexpr int kBitratesV2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
constexpr int kRatesV1[3] = {44100, 48000, 32000};

// The result has 32 bits, so count may be at most 4; the caller checks that the bytes exist.
std::uint32_t BigEndian(const std::uint8_t* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

// The tag's bytes after "Xing"/"Info": flags, then the fields they announce.
bool ReadTag(const std::uint8_t* at, const std::uint8_t* end, Mp3Gapless::Stream& stream) {
    if (end - at < 8 || (std::memcmp(at, "Xing", 4) != 0 && std::memcmp(at, "Info", 4) != 0)) {
        return false;
    }
    const std::uint32_t flags = BigEndian(at + 4, 4);
    at += 8;
    if ((flags & 1u) != 0) {
        if (end - at < 4) {
            return false;
        }
        stream.frames = BigEndian(at, 4);
        at += 4;
    }
    // The optional fields are only stepped over. Running past the end shows up in the length check
    // below, where end - at turns negative.
    at += (flags & 2u) != 0 ? 4 : 0;    // bytes
    at += (flags & 4u) != 0 ? 100 : 0;  // seek table
    at += (flags & 8u) != 0 ? 4 : 0;    // quality
    // The encoder's extension: a 9-byte version, then 12 bytes of levels and
    // flags, then 12 bits of delay and 12 of padding.
    if ((flags & 1u) == 0 || end - at < 24 || std::memcmp(at, "LAME", 4) != 0) {
        return false;
    }
    // Three bytes hold two 12-bit numbers: 24 04 80 in hex gives a delay of 0x240 = 576 and a
    // padding of 0x480 = 1152.
    const std::uint32_t delayAndPadding = BigEndian(at + 21, 3);
    stream.delay = static_cast<int>(delayAndPadding >> 12);
    stream.padding = static_cast<int>(delayAndPadding & 0xfffu);
    return true;
}

}  // namespace

std::optional<Mp3Gapless::Frame> Mp3Gapless::ParseHeader(const std::uint8_t* bytes, std::size_t size) {
    // A frame starts with eleven set bits: the whole first byte and the top three bits of the
    // second.
    if (size < 4 || bytes[0] != 0xff || (bytes[1] & 0xe0) != 0xe0) {
        return std::nullopt;
    }
    const int versionBits = (bytes[1] >> 3) & 3;
    const int layerBits = (bytes[1] >> 1) & 3;
    const int bitrateIndex = bytes[2] >> 4;
    const int rateIndex = (bytes[2] >> 2) & 3;
    if (versionBits == 1 || layerBits != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
        return std::nullopt;  // reserved, not layer III, or free format
    }
    Frame frame;
    frame.version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 25;
    frame.crc = (bytes[1] & 1) == 0;
    frame.channels = (bytes[3] >> 6) == 3 ? 1 : 2;
    // The lower versions halve or quarter the table's rate: 44100 becomes 22050 or 11025.
    frame.sampleRate = kRatesV1[rateIndex] / (frame.version == 1 ? 1 : frame.version == 2 ? 2 : 4);
    frame.samplesPerFrame = frame.version == 1 ? 1152 : 576;
    frame.sideInfoSize = frame.version == 1 ? (frame.channels == 1 ? 17 : 32) : (frame.channels == 1 ? 9 : 17);
    const int kbps = (frame.version == 1 ? kBitratesV1 : kBitratesV2)[bitrateIndex];
    const int padding = (bytes[2] >> 1) & 1;
    // Integer division drops the fraction, and the padding bit adds one byte. Version 1 at 128
    // kbit/s and 44100 Hz gives 144 * 128000 / 44100 = 417 bytes, or 418 with padding.
    frame.size = static_cast<std::size_t>((frame.version == 1 ? 144 : 72) * kbps * 1000 / frame.sampleRate + padding);
    return frame;
}

std::optional<Mp3Gapless::Stream> Mp3Gapless::Read(const std::vector<std::uint8_t>& bytes) {
    std::size_t at = 0;
    // An ID3v2 tag: 10 bytes, then a size in 7-bit bytes.
    if (bytes.size() >= 10 && std::memcmp(bytes.data(), "ID3", 3) == 0) {
        // Each size byte carries seven bits, so 0, 0, 2, 1 means 2 * 128 + 1 = 257 and the audio
        // starts at 267.
        at = 10 + ((static_cast<std::size_t>(bytes[6] & 0x7f) << 21) | (static_cast<std::size_t>(bytes[7] & 0x7f) << 14) |
                   (static_cast<std::size_t>(bytes[8] & 0x7f) << 7) | static_cast<std::size_t>(bytes[9] & 0x7f));
        at += (bytes[5] & 0x10) != 0 ? 10 : 0;  // a footer
    }
    if (at >= bytes.size()) {
        return std::nullopt;
    }
    const auto frame = ParseHeader(bytes.data() + at, bytes.size() - at);
    // The first frame must lie wholly inside the buffer, since the tag search below reads up to
    // its end.
    if (!frame || at + frame->size > bytes.size()) {
        return std::nullopt;
    }
    Stream stream;
    stream.firstFrame = at;
    stream.first = *frame;
    const std::uint8_t* body = bytes.data() + at + 4 + (frame->crc ? 2 : 0) + frame->sideInfoSize;
    const std::uint8_t* end = bytes.data() + at + frame->size;
    if (body < end) {
        // ReadTag can fill in the frame count and still fail, so it works on a copy that is kept
        // only on success.
        Stream tagged = stream;
        if (ReadTag(body, end, tagged)) {
            tagged.tagged = true;
            stream = tagged;
        }
    }
    return stream;
}

std::vector<std::uint8_t> Mp3Gapless::Prepared(const std::vector<std::uint8_t>& bytes, const Stream& stream) {
    std::vector<std::uint8_t> out;
    out.reserve(bytes.size() + 2 * stream.first.size + 2);
    // A tagged first frame is left out; an untagged one is audio and stays.
    const auto from = static_cast<std::ptrdiff_t>(stream.firstFrame + (stream.tagged ? stream.first.size : 0));
    out.insert(out.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(stream.firstFrame));
    out.insert(out.end(), bytes.begin() + from, bytes.end());
    // A frame of zero side info carries no coded values: it decodes to
    // silence and pushes out what the decoder still holds. Same format as
    // the stream, no padding slot, no CRC.
    std::uint8_t header[4];
    std::memcpy(header, bytes.data() + stream.firstFrame, 4);
    header[1] |= 1;
    header[2] &= static_cast<std::uint8_t>(~2u);
    // Dereferenced unchecked: these four bytes already passed ParseHeader in Read, and the two
    // bits changed above are not among those it tests. This needs a stream that Read made from
    // these same bytes.
    const std::size_t size = ParseHeader(header, 4)->size;
    for (int i = 0; i < 2; ++i) {
        out.insert(out.end(), header, header + 4);
        out.insert(out.end(), size - 4, std::uint8_t{0});
    }
    return out;
}

// The tag wins over the side length. With delay 576, padding 1152 and 100 frames of 1152 samples,
// it skips 576 + 529 = 1105 and keeps 115200 - 1728 = 113472. With neither source the default span
// keeps everything.
Mp3Gapless::Span Mp3Gapless::Trim(const Stream& stream, std::int64_t sideSamples) {
    if (stream.tagged) {
        return {stream.delay + kDecoderDelay, stream.samples()};
    }
    if (sideSamples > 0) {
        return {kLameDelay + kDecoderDelay, sideSamples};
    }
    return {};
}

}  // namespace engine
