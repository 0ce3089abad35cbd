/*
 * Converts sixteen bytes to and from hex text, the first digit pair being byte 0, and folds them
 * into a table hash.
 */
#include "engine/assets/Hash128.h"

#include "engine/core/Hex.h"

namespace engine {


std::optional<Hash128> Hash128::Parse(std::string_view hex) {
    if (hex.size() != 32) {
        return std::nullopt;
    }
    Hash128 hash;
    for (std::size_t i = 0; i < 16; ++i) {
        const int high = HexDigitValue(hex[2 * i]);
        const int low = HexDigitValue(hex[2 * i + 1]);
        // One bad digit rejects the whole text, so a partly filled hash never gets out.
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // The pair "a7" gives 10 * 16 + 7 = 167.
        hash.bytes_[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return hash;
}

std::string Hash128::ToString() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(32);
    for (std::uint8_t b : bytes_) {
        out += kDigits[b >> 4];
        out += kDigits[b & 0x0f];
    }
    return out;
}

bool Hash128::IsValid() const {
    for (std::uint8_t b : bytes_) {
        if (b != 0) {
            return true;
        }
    }
    return false;
}

}  // namespace engine

std::size_t std::hash<engine::Hash128>::operator()(const engine::Hash128& hash) const noexcept {
    std::size_t seed = 0;
    for (std::uint8_t b : hash.Bytes()) {
        // Unsigned overflow simply wraps. Bytes 1, 2 fold to 1 * 131 + 2 = 133.
        seed = seed * 131u + b;
    }
    return seed;
}
