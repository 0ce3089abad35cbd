#include "engine/assets/Crc32.h"

#include <zlib.h>

namespace engine {

// zlib's CRC reads several bytes a step and comes built optimised, so a
// sanitized build checks a bundle as fast as any other.
std::uint32_t Crc32::Of(std::span<const std::uint8_t> bytes) {
    const uLong empty = crc32_z(0L, Z_NULL, 0);
    return static_cast<std::uint32_t>(crc32_z(empty, bytes.data(), bytes.size()));
}

}  // namespace engine
