#include "engine/core/Random.h"

#include <random>
#include <utility>

namespace engine {
namespace {

constexpr std::uint32_t kStartSeed = 5489u;

struct RandomState {
    std::mt19937 generator{kStartSeed};
};

RandomState& Rng() {
    static RandomState state;
    return state;
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
    Rng().generator.seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely however the span divides 2^32.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t draw = 0;
    do {
        draw = Rng().generator();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(draw % span));
}

float Random::value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1.
    const std::uint32_t bits = static_cast<std::uint32_t>(Rng().generator()) >> 8;
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

float Random::Range(float min, float max) {
    if (max < min) {
        std::swap(min, max);
    }
    const float t = value();
    const float v = min + (max - min) * t;
    // Rounding may step past an end by one ulp.
    return v < min ? min : (v > max ? max : v);
}

void Random::ResetStaticParams() {
    Rng() = RandomState{};
}

}  // namespace engine
