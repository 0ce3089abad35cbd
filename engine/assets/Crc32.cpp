#include "engine/assets/Crc32.h"

#include <boost/crc.hpp>

namespace engine {

std::uint32_t Crc32::Of(std::span<const std::uint8_t> bytes) {
    boost::crc_32_type crc;
    crc.process_bytes(bytes.data(), bytes.size());
    return static_cast<std::uint32_t>(crc.checksum());
}

}  // namespace engine
