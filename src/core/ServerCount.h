#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/data/JSONNode.h"

// Counts that come from the server (holdings, balances, experience, levels)
// and the sums the client keeps of them. They are range-checked where an
// answer is read and added with saturation afterwards, so no answer can make
// a storage, the wallet or a counter wrap. Each correction is one log line
// naming what was corrected.
class ServerCount {
public:
    static constexpr int kMax = std::numeric_limits<int>::max();
    // Levels stay far enough below kMax that "the next level" is a level.
    static constexpr int kMaxLevel = 1'000'000'000;

    // A count of an answer: a number or a text that reads as one, held to
    // [0, max]; a negative one reads 0. Anything else (a word, a list, null)
    // reads `fallback`; a missing key reads `fallback` without a word.
    static int Read(const engine::JSONNode& value, std::string_view what, int fallback = 0, int max = kMax);
    // A count that keeps its sign (a holding below 0 is kept as the answer
    // has it): a number or numeric text held to [-kMax, kMax]; anything else
    // reads 0, with one log line.
    static int ReadSigned(const engine::JSONNode& value, std::string_view what);
    // The same for a number already read.
    static int Clamp(std::int64_t value, std::string_view what, int max = kMax);
    // a + b held to [0, kMax] (to kMax alone when a is already negative
    // bookkeeping); logged when it had to be held.
    static int Add(int a, std::int64_t b, std::string_view what);
    // a + b held to [-kMax, kMax], for sums whose sign is the caller's
    // business (amounts and corrections); logged when it had to be held.
    static int Sum(int a, std::int64_t b, std::string_view what);
};
