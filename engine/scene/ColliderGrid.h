#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class Collider2D;

// Where each collider's world box lies on a grid of square cells, so a point
// query looks at the colliders listed in the point's cell (and the few whose
// box is too large for cells) instead of at every collider of the scenes.
// A collider's box is worked out again, and its cells with it, only at the
// first query after its shape or a transform it hangs on changed: a farm
// whose visitors walk all day pays for their moves once per query, not per
// step. The cells hold every collider whose box, grown by more than the hit
// test's slack, meets them; the exact test decides.
class ColliderGrid {
public:
    static constexpr float kCellSize = 4.0f;
    // A box over more cells than this is kept in one list that every query
    // looks at (a floor under the whole map).
    static constexpr std::int64_t kMostCells = 64;

    // What the grid keeps in each collider.
    struct Place {
        std::int32_t x0 = 0;
        std::int32_t y0 = 0;
        std::int32_t x1 = -1;
        std::int32_t y1 = -1;
        bool large = false;
        // Listed in its cells (or the large ones').
        bool entered = false;
        std::size_t noted = kNone;
    };
    static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

    static ColliderGrid& Instance();

    // The collider is new, or its world box may have changed.
    void Note(Collider2D& collider);
    // The collider goes away.
    void Forget(Collider2D& collider);
    // Every collider whose box may hold the point, once each, in the order
    // of the colliders' list (ComponentList's, as compacted last); `out` is
    // cleared first.
    void Candidates(Vector2 point, std::vector<Collider2D*>& out);

private:
    ColliderGrid() = default;

    static std::uint64_t Key(std::int32_t x, std::int32_t y) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
    }
    // Brings the noted colliders' cells up to date.
    void Settle();
    void Leave(Collider2D& collider);
    void Enter(Collider2D& collider, const Place& place);

    std::unordered_map<std::uint64_t, std::vector<Collider2D*>> cells_;
    std::vector<Collider2D*> large_;
    // Colliders to place again; null where one went away meanwhile.
    std::vector<Collider2D*> noted_;
};

}  // namespace engine
