#include "engine/scene/ColliderGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Collider2D.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// Cells are kept this far from the integer limits; a box or point beyond
// is dealt with as the large ones are.
constexpr double kFarthestCell = 1 << 30;

// The cell index of a coordinate, or nothing for one past the grid.
bool CellOf(float coordinate, std::int32_t& cell) {
    const double at = std::floor(static_cast<double>(coordinate) / ColliderGrid::kCellSize);
    if (!(at >= -kFarthestCell && at <= kFarthestCell)) {
        return false;
    }
    cell = static_cast<std::int32_t>(at);
    return true;
}

// The cells a box covers, grown well past the hit test's slack (a hundred-
// thousandth of the extent), so no rounding of either turns a hit away.
ColliderGrid::Place PlaceOf(const Bounds& box) {
    ColliderGrid::Place place;
    const Vector3 lo = box.min();
    const Vector3 hi = box.max();
    const float growX = 4e-4f * (1.0f + std::fabs(lo.x) + std::fabs(hi.x));
    const float growY = 4e-4f * (1.0f + std::fabs(lo.y) + std::fabs(hi.y));
    if (!CellOf(lo.x - growX, place.x0) || !CellOf(lo.y - growY, place.y0) || !CellOf(hi.x + growX, place.x1) ||
        !CellOf(hi.y + growY, place.y1)) {
        place.large = true;
        return place;
    }
    const std::int64_t count = (static_cast<std::int64_t>(place.x1) - place.x0 + 1) *
                               (static_cast<std::int64_t>(place.y1) - place.y0 + 1);
    place.large = count > ColliderGrid::kMostCells;
    return place;
}

bool SameCells(const ColliderGrid::Place& now, const ColliderGrid::Place& before) {
    return before.entered && now.large == before.large &&
           (now.large || (now.x0 == before.x0 && now.y0 == before.y0 && now.x1 == before.x1 && now.y1 == before.y1));
}

void Drop(std::vector<Collider2D*>& list, const Collider2D* collider) {
    const auto at = std::find(list.begin(), list.end(), collider);
    if (at != list.end()) {
        *at = list.back();
        list.pop_back();
    }
}

}  // namespace

ColliderGrid& ColliderGrid::Instance() {
    // Never destroyed, as the colliders' list: colliders freed during static
    // destruction still leave it.
    static ColliderGrid* grid = new ColliderGrid;
    return *grid;
}

void ColliderGrid::Note(Collider2D& collider) {
    Place& place = collider.gridPlace_;
    if (place.noted == kNone) {
        place.noted = noted_.size();
        noted_.push_back(&collider);
    }
}

void ColliderGrid::Forget(Collider2D& collider) {
    Place& place = collider.gridPlace_;
    if (place.noted != kNone) {
        noted_[place.noted] = nullptr;
        place.noted = kNone;
    }
    Leave(collider);
}

void ColliderGrid::Leave(Collider2D& collider) {
    Place& place = collider.gridPlace_;
    if (!place.entered) {
        return;
    }
    if (place.large) {
        Drop(large_, &collider);
    } else {
        for (std::int32_t x = place.x0; x <= place.x1; ++x) {
            for (std::int32_t y = place.y0; y <= place.y1; ++y) {
                const auto cell = cells_.find(Key(x, y));
                if (cell == cells_.end()) {
                    continue;
                }
                Drop(cell->second, &collider);
                if (cell->second.empty()) {
                    cells_.erase(cell);
                }
            }
        }
    }
    const std::size_t noted = place.noted;
    place = Place{};
    place.noted = noted;
}

void ColliderGrid::Enter(Collider2D& collider, const Place& cells) {
    Place& place = collider.gridPlace_;
    const std::size_t noted = place.noted;
    place = cells;
    place.noted = noted;
    place.entered = true;
    if (place.large) {
        large_.push_back(&collider);
        return;
    }
    for (std::int32_t x = place.x0; x <= place.x1; ++x) {
        for (std::int32_t y = place.y0; y <= place.y1; ++y) {
            cells_[Key(x, y)].push_back(&collider);
        }
    }
}

void ColliderGrid::Settle() {
    // Taken whole first: working a box out reads transforms, which tell
    // nothing new, but a collider noted meanwhile waits for the next query.
    std::vector<Collider2D*> noted;
    noted.swap(noted_);
    for (Collider2D* collider : noted) {
        if (collider == nullptr) {
            continue;
        }
        collider->gridPlace_.noted = kNone;
        Place cells;
        if (collider->IsDestroyed() || Transform::Find(collider->gameObject()) == nullptr) {
            // No box to work out (its object is going, or has no transform
            // for now): asked about everywhere, as the walk would look at
            // it, and placed again at the next query.
            cells.large = true;
            Note(*collider);
        } else {
            cells = PlaceOf(collider->cachedBounds());
        }
        if (SameCells(cells, collider->gridPlace_)) {
            continue;
        }
        Leave(*collider);
        Enter(*collider, cells);
    }
    if (noted_.empty()) {
        noted.clear();
        noted_.swap(noted);
    }
}

void ColliderGrid::Candidates(Vector2 point, std::vector<Collider2D*>& out) {
    out.clear();
    Settle();
    std::int32_t x = 0;
    std::int32_t y = 0;
    if (CellOf(point.x, x) && CellOf(point.y, y)) {
        if (const auto cell = cells_.find(Key(x, y)); cell != cells_.end()) {
            out = cell->second;
        }
    }
    out.insert(out.end(), large_.begin(), large_.end());
    std::sort(out.begin(), out.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->colliderSlot_ < b->colliderSlot_; });
}

}  // namespace engine
