#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class ImageFormat { Unknown, Png, Jpeg };

enum class ImageError {
    None,
    Empty,          // no bytes
    UnknownFormat,  // neither a PNG nor a JPEG signature
    BadHeader,      // the signature is there but the size cannot be read
    TooLarge,       // the declared size is over the limit: never decoded
    Corrupt,        // the decoder gave up (truncated or hostile data)
};

const char* ImageErrorName(ImageError error);

struct ImageHeader {
    ImageFormat format = ImageFormat::Unknown;
    int width = 0;
    int height = 0;
};

// RGBA bytes, rows top to bottom, width * height * 4 of them.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

struct ImageDecodeResult {
    std::optional<DecodedImage> image;
    ImageError error = ImageError::None;

    explicit operator bool() const { return image.has_value(); }
};

// Decodes the PNG and JPEG pictures of resources and downloaded bundles.
// Pictures come from outside, so the declared size is read from the header
// first (PNG IHDR, JPEG start-of-frame) and a picture over kMaxSide on
// either side is refused before any pixel is decoded. The decoder itself is
// SDL2_image's; a result whose size differs from the header's is refused.
class ImageDecoder {
public:
    static constexpr int kMaxSide = 8192;

    static ImageHeader ReadHeader(std::span<const std::uint8_t> bytes);
    static ImageDecodeResult Decode(std::span<const std::uint8_t> bytes, int maxSide = kMaxSide);
};

}  // namespace engine
