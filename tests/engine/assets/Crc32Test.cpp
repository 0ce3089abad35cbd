#include "engine/assets/Crc32.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::uint32_t CrcOfText(std::string_view text) {
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    return engine::Crc32::Of(bytes);
}

}  // namespace

// The zip checksum's published check value and its edges: a bundle list's
// CRC is compared with this, so any other CRC-32 variant would refuse every
// bundle.
TEST(Crc32, GivesTheZipChecksumsCheckValues) {
    EXPECT_EQ(CrcOfText(""), 0u);
    EXPECT_EQ(CrcOfText("a"), 0xE8B7BE43u);
    EXPECT_EQ(CrcOfText("123456789"), 0xCBF43926u);
    EXPECT_EQ(CrcOfText("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
}
