#pragma once

#include <cmath>

namespace engine {

// Plain value types of the 2D engine: positions, sizes and grid indexes.

struct Vector2 {
    float x = 0.f;
    float y = 0.f;
    friend bool operator==(const Vector2&, const Vector2&) = default;
    Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    Vector2 operator*(float k) const { return {x * k, y * k}; }
    float magnitude() const { return std::sqrt(x * x + y * y); }
    // `current` moved toward `target` by at most `maxDistanceDelta`, never
    // past it; a negative or non-finite step leaves it where it is.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        const Vector2 d = target - current;
        const float distance = d.magnitude();
        if (!(maxDistanceDelta > 0.f) || !std::isfinite(maxDistanceDelta) || distance == 0.f) {
            return distance == 0.f ? target : current;
        }
        if (distance <= maxDistanceDelta) {
            return target;
        }
        return current + d * (maxDistanceDelta / distance);
    }
};

struct Vector3 {
    float x = 0.f;
    float y = 0.f;
    float z = 0.f;
    friend bool operator==(const Vector3&, const Vector3&) = default;
    Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator*(float k) const { return {x * k, y * k, z * k}; }
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        const Vector3 d = target - current;
        const float distance = d.magnitude();
        if (!(maxDistanceDelta > 0.f) || !std::isfinite(maxDistanceDelta) || distance == 0.f) {
            return distance == 0.f ? target : current;
        }
        if (distance <= maxDistanceDelta) {
            return target;
        }
        return current + d * (maxDistanceDelta / distance);
    }
    // One frame of a walk at `speed` units per second over `deltaTime`
    // seconds: a walker never overshoots its target, whatever the frame.
    static Vector3 MoveTowardsAtSpeed(Vector3 current, Vector3 target, float speed, float deltaTime) {
        return MoveTowards(current, target, speed * deltaTime);
    }
};

struct Vector2Int {
    int x = 0;
    int y = 0;
    friend bool operator==(const Vector2Int&, const Vector2Int&) = default;
};

struct RectInt {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const RectInt&, const RectInt&) = default;
};

struct Rect {
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Colour channels as floats in 0..1.
struct Color {
    float r = 0.f;
    float g = 0.f;
    float b = 0.f;
    float a = 1.f;
    friend bool operator==(const Color&, const Color&) = default;
};

// Opaque white: the tint that leaves a picture and a text as drawn.
inline constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};

}  // namespace engine
