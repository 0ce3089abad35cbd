#pragma once

#include <cstdint>

namespace engine {

// The game's one source of chance, seedable so a test can replay a run. The
// draws are made from the generator's raw output by our own arithmetic, not
// by the standard distributions, whose results differ between libraries: a
// seed gives the same sequence with every compiler. Main thread only.
class Random {
public:
    // Starts the sequence again from `seed`.
    static void InitState(std::uint32_t seed);

    // An integer in [minInclusive, maxExclusive); an empty or reversed range
    // gives minInclusive, so a draw from nothing never divides by zero.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [min, max], both ends included; a reversed range is swapped.
    static float Range(float min, float max);
    // A float in [0, 1], both ends included.
    static float value();

    // Back to the fixed starting seed.
    static void ResetStaticParams();
};

}  // namespace engine
