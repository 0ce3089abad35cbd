#pragma once

#include <cstdint>
#include <span>

namespace engine {

// The CRC-32 of zip archives (reflected polynomial 0xEDB88320), which is also
// the checksum a bundle list carries for a whole bundle file.
class Crc32 {
public:
    static std::uint32_t Of(std::span<const std::uint8_t> bytes);
};

}  // namespace engine
