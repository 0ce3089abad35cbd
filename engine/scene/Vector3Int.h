#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

// A cell of a grid: column, row and height level.
struct Vector3Int {
    int x = 0;
    int y = 0;
    int z = 0;
    friend bool operator==(const Vector3Int&, const Vector3Int&) = default;
    Vector3Int operator+(const Vector3Int& o) const { return {x + o.x, y + o.y, z + o.z}; }
};

// Mixes the three numbers so that neighbouring cells land far apart.
struct Vector3IntHash {
    std::size_t operator()(const Vector3Int& v) const noexcept {
        std::uint64_t h = static_cast<std::uint32_t>(v.x);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(v.y);
        h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(v.z);
        h ^= h >> 29;
        return static_cast<std::size_t>(h * 0xBF58476D1CE4E5B9ull);
    }
};

// An axis-aligned box of cells, both corners included.
struct BoundsInt {
    Vector3Int min;
    Vector3Int max;
    bool Contains(const Vector3Int& c) const {
        return c.x >= min.x && c.x <= max.x && c.y >= min.y && c.y <= max.y && c.z >= min.z && c.z <= max.z;
    }
    friend bool operator==(const BoundsInt&, const BoundsInt&) = default;
};

}  // namespace engine
