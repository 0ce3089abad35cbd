#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/assets/SkeletonSetup.h"
#include "engine/math/Vector.h"

namespace engine {

// A skeleton posed at one time of one animation: every bone's place in the
// skeleton's space (y up, the origin the skeleton's root) and the picture
// quads of the visible slots in draw order.
//
// A bone's local pose is its setup pose with the animation's keys applied:
// rotation plus the rotate key, position plus the translate key, scale
// times the scale key, each interpolated linearly between the keys around
// the time (held at a stepped key, held at the last key after it, the
// setup pose before the first). A bone's place is its parent's place times
// its local translate-rotate-scale.
class SkeletonPose {
public:
    // The bone's place: a 2x3 map from its own space to the skeleton's.
    struct Place {
        float a = 1.0f;
        float b = 0.0f;
        float c = 0.0f;
        float d = 1.0f;
        float x = 0.0f;
        float y = 0.0f;
        Vector2 Apply(Vector2 p) const { return Vector2{a * p.x + b * p.y + x, c * p.x + d * p.y + y}; }
    };
    struct Piece {
        int slot = -1;
        const SkeletonSetup::Region* region = nullptr;
        // Bottom-left, top-left, top-right, bottom-right of the picture.
        std::array<Vector2, 4> corners{};
        Color color{1.0f, 1.0f, 1.0f, 1.0f};
    };

    // An unknown or empty animation name gives the setup pose.
    static SkeletonPose At(const SkeletonSetup& setup, std::string_view animation, float time,
                           std::string_view skin);

    std::vector<Place> bones;
    std::vector<Piece> pieces;
};

}  // namespace engine
