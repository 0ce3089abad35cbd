/*
 * Checks that masked int, double and float values read back correctly, that a copy equals its
 * source, that a default value reads as zero, and that the plain int is not visible in memory.
 */
#include "src/core/Masked.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(Masked, ValuesRoundTripWithoutBeingStoredPlainly) {
    Masked<int> coins(123456);
    EXPECT_EQ(coins.Get(), 123456);
    int raw[4];
    std::memcpy(raw, &coins, sizeof(raw));
    for (int word : raw) {
        EXPECT_NE(word, 123456);  // the mask is random; the plain value would be a fault
    }
    coins.Set(-5);
    EXPECT_EQ(coins.Get(), -5);

    Masked<double> energy(12.5);
    Masked<double> copy = energy;
    EXPECT_DOUBLE_EQ(copy.Get(), 12.5);
    EXPECT_EQ(copy, energy);
    Masked<float> empty;
    EXPECT_EQ(empty.Get(), 0.f);
}
