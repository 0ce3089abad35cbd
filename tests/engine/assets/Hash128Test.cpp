/*
 * Pins down the text form and the value behaviour of the 128-bit hash that names bundle versions.
 * Parsing is strict and returns an empty optional for anything but 32 hex digits, while printing
 * gives lower case, so text may change case on a round trip but the value doesn't.
 */
#include "engine/assets/Hash128.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

namespace {

using engine::Hash128;

TEST(Hash128, ParsesThirtyTwoHexDigitsAndPrintsThemBackInLowerCase) {
    // The version-26 form: 24 zeros, "1A", six zeros.
    const std::string text = std::string(24, '0') + "1A" + std::string(6, '0');
    const auto hash = Hash128::Parse(text);
    ASSERT_TRUE(hash.has_value());
    EXPECT_EQ(hash->ToString(), std::string(24, '0') + "1a" + std::string(6, '0'));
    // Two digits make a byte, so the digits at positions 24 and 25 land in byte 24 / 2 = 12.
    EXPECT_EQ(hash->Bytes()[12], 0x1a);
    EXPECT_TRUE(hash->IsValid());
    EXPECT_EQ(Hash128::Parse(hash->ToString()), hash);
}

TEST(Hash128, MalformedTextIsNoHash) {
    const std::string good(32, 'a');
    // Several of these are exactly 32 characters long, such as "0x" with 30 zeros or the one with
    // a dash (15 + 1 + 16), so a length check alone would let them pass.
    for (const std::string& text : {std::string(), std::string(31, '0'), std::string(33, '0'),
                                    "0x" + std::string(30, '0'), std::string(31, '0') + "g",
                                    std::string(31, '0') + " ", " " + std::string(31, '0'),
                                    std::string(15, '0') + "-" + std::string(16, '0')}) {
        EXPECT_FALSE(Hash128::Parse(text).has_value()) << "'" << text << "'";
    }
    EXPECT_TRUE(Hash128::Parse(good).has_value());
}

TEST(Hash128, ComparesAndHashesByValue) {
    const Hash128 one = *Hash128::Parse(std::string(31, '0') + "1");
    const Hash128 two = *Hash128::Parse(std::string(31, '0') + "2");
    const Hash128 high = *Hash128::Parse("1" + std::string(31, '0'));
    EXPECT_EQ(one, *Hash128::Parse(std::string(31, '0') + "1"));
    EXPECT_NE(one, two);
    EXPECT_LT(one, two);
    // Order follows the digits from the left: a 1 in front outweighs a 2 at the end.
    EXPECT_LT(two, high);
    EXPECT_FALSE(Hash128{}.IsValid());
    // Inserting one twice leaves two elements, which needs equal hashes to have equal hash codes.
    std::unordered_set<Hash128> set{one, two, one};
    EXPECT_EQ(set.size(), 2u);
}

}  // namespace
