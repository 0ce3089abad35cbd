#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Digests and text encodings for request signing and save checks.
// std::string carries bytes throughout; texts are UTF-8.
class Crypto {
public:
    // MD5 of the bytes as 32 lower-case hex digits.
    static std::string Md5Hex(std::string_view bytes);

    // Standard alphabet with "=" padding, no line breaks.
    static std::string Base64Encode(std::string_view bytes);
    // Strict: the length must be a multiple of four, only alphabet characters,
    // at most two "=" and only at the end. Anything else gives nullopt.
    static std::optional<std::string> Base64Decode(std::string_view text);

    // The UTF-8 bytes of a text. Our texts are UTF-8 already, so this is the
    // identity; it exists so signing code states which bytes it hashes.
    static std::string Utf8Bytes(std::string_view text);

    // One byte per code point: code points up to 127 as themselves, every
    // other code point as "?". A malformed UTF-8 sequence counts as one code
    // point above 127 per offending byte.
    static std::string AsciiBytes(std::string_view utf8Text);

    // A double in general form with at most 15 significant digits, trailing
    // zeros dropped, "." as separator and never an exponent: 1700000000.125,
    // 0.0001, 123456789012346000. NaN and infinities as "NaN", "Infinity",
    // "-Infinity"; zero as "0".
    static std::string DoubleToText(double value);
};

}  // namespace engine
