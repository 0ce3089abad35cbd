/*
 * Turns the bytes of a PNG or JPEG file into tightly packed RGBA rows, with a cheap look at the
 * header before the costly decode. ReadHeader picks the format from the leading signature bytes
 * and reads the declared size by hand; Decode then refuses the picture early or hands the bytes to
 * SDL_image. A known format with a size of 0 by 0 means that the signature matched but no usable
 * size was found. Each refusal in Decode sets the error and leaves the image empty, so a caller
 * can test the result itself.
 */
#include "engine/render/ImageDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>

namespace engine {
namespace {

// Does no bounds check: the caller must have made sure that at + 1 lies inside the span. The bytes
// 0x01 0x02 give 258.
std::uint32_t Be16(std::span<const std::uint8_t> b, std::size_t at) {
    return (std::uint32_t{b[at]} << 8) | std::uint32_t{b[at + 1]};
}

std::uint32_t Be32(std::span<const std::uint8_t> b, std::size_t at) {
    return (Be16(b, at) << 16) | Be16(b, at + 2);
}

bool IsPng(std::span<const std::uint8_t> b) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return b.size() >= 8 && std::memcmp(b.data(), kSignature, 8) == 0;
}

bool IsJpeg(std::span<const std::uint8_t> b) {
    return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

ImageHeader PngHeader(std::span<const std::uint8_t> b) {
    ImageHeader h{ImageFormat::Png, 0, 0};
    // 24 bytes reach the end of the height: 8 of signature, 4 of chunk length, the chunk type at
    // 12, the width at 16 and the height at 20.
    if (b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) {
        return h;
    }
    const std::uint32_t w = Be32(b, 16);
    const std::uint32_t ht = Be32(b, 20);
    // A value with the top bit set would not fit the casts to int below, so it counts as
    // unreadable.
    if (w == 0 || ht == 0 || w > 0x7FFFFFFFu || ht > 0x7FFFFFFFu) {
        return h;
    }
    h.width = static_cast<int>(w);
    h.height = static_cast<int>(ht);
    return h;
}

// Walks the JPEG's marker segments up to the first start-of-frame.
ImageHeader JpegHeader(std::span<const std::uint8_t> b) {
    ImageHeader h{ImageFormat::Jpeg, 0, 0};
    // Steps over the start-of-image marker, which IsJpeg has already matched.
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) {
            return h;
        }
        const std::uint8_t marker = b[at + 1];
        // Moves one byte only, so the last 0xFF of a run of padding is paired with the real marker
        // code.
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;  // markers without a length
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) {
            return h;  // end of image or start of scan before any frame
        }
        const std::uint32_t length = Be16(b, at + 2);
        // The length counts its own two bytes, so a smaller value is malformed.
        if (length < 2) {
            return h;
        }
        // The three codes left out lie in the frame range but mark Huffman tables, a reserved code
        // and arithmetic coding settings.
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            if (at + 9 > b.size() || length < 7) {
                return h;
            }
            // After the marker come two bytes of length and one of sample precision, then the
            // height before the width.
            const std::uint32_t height = Be16(b, at + 5);
            const std::uint32_t width = Be16(b, at + 7);
            if (width == 0 || height == 0) {
                return h;
            }
            h.width = static_cast<int>(width);
            h.height = static_cast<int>(height);
            return h;
        }
        // The length is at least 2 here, so the walk moves on by 4 bytes or more and must end. A
        // segment at 2 with length 16 leads to 20.
        at += 2 + length;
    }
    return h;
}

// Frees the surfaces on the early returns of Decode as well as at its end.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

}  // namespace

// A value outside the enum falls past the switch and gives "?".
const char* ImageErrorName(ImageError error) {
    switch (error) {
    case ImageError::None: return "none";
    case ImageError::Empty: return "empty";
    case ImageError::UnknownFormat: return "not a PNG or JPEG picture";
    case ImageError::BadHeader: return "unreadable picture header";
    case ImageError::TooLarge: return "picture larger than allowed";
    case ImageError::Corrupt: return "picture data does not decode";
    }
    return "?";
}

ImageHeader ImageDecoder::ReadHeader(std::span<const std::uint8_t> bytes) {
    if (IsPng(bytes)) {
        return PngHeader(bytes);
    }
    if (IsJpeg(bytes)) {
        return JpegHeader(bytes);
    }
    return {};
}

ImageDecodeResult ImageDecoder::Decode(std::span<const std::uint8_t> bytes, int maxSide) {
    ImageDecodeResult result;
    if (bytes.empty()) {
        result.error = ImageError::Empty;
        return result;
    }
    const ImageHeader header = ReadHeader(bytes);
    if (header.format == ImageFormat::Unknown) {
        result.error = ImageError::UnknownFormat;
        return result;
    }
    if (header.width <= 0 || header.height <= 0) {
        result.error = ImageError::BadHeader;
        return result;
    }
    // The limit itself is allowed: with maxSide 8192 a side of 8192 passes and 8193 is refused.
    if (header.width > maxSide || header.height > maxSide) {
        result.error = ImageError::TooLarge;
        return result;
    }
    // The static's initialiser runs once, for the first picture that passes the header checks.
    static const bool initialised = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)initialised;
    // The stream reads the caller's bytes in place, so they must stay alive until the load
    // returns. The 1 passed to the load makes SDL_image close the stream, on failure too.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream == nullptr) {
        result.error = ImageError::Corrupt;
        return result;
    }
    // The type is the one the signature proved, so no other decoder of the
    // library ever sees these bytes.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> decoded(
        IMG_LoadTyped_RW(stream, 1, header.format == ImageFormat::Png ? "PNG" : "JPG"));
    // The limit was checked against the header alone, so a picture that decodes to another size
    // would have got past it.
    if (!decoded || decoded->w != header.width || decoded->h != header.height) {
        result.error = ImageError::Corrupt;
        return result;
    }
    // The decoder may give a palette or RGB without alpha; this makes it four bytes a pixel in the
    // order R, G, B, A.
    std::unique_ptr<SDL_Surface, SurfaceDeleter> rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        result.error = ImageError::Corrupt;
        return result;
    }
    DecodedImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    image.rgba.resize(rowBytes * static_cast<std::size_t>(image.height));
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    // Goes row by row because a surface's pitch may be larger than width * 4, while the result has
    // no padding.
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(image.rgba.data() + rowBytes * static_cast<std::size_t>(y),
                    source + static_cast<std::ptrdiff_t>(y) * rgba->pitch, rowBytes);
    }
    result.image = std::move(image);
    return result;
}

}  // namespace engine
