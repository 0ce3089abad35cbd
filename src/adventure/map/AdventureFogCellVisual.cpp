#include <limits>
#include <utility>

#include "src/adventure/map/AdventureSectorManager.h"
#include "src/core/NotInClient.h"

// One fog picture over one, two or four cells.

namespace Adventures {

AdventureSectorManager::CellVisual::CellVisual(AdventureSectorManager& owner, CellList cells)
    : cellsInside(std::move(cells)), manager(&owner) {}

std::shared_ptr<AdventureSectorManager::CellVisual> AdventureSectorManager::CellVisual::Create(
    AdventureSectorManager& owner, CellList cells) {
    NotInClient::Reached("Adventures::AdventureSectorManager::CellVisual::CellVisual");
    auto visual = std::make_shared<CellVisual>(owner, std::move(cells));
    for (CellMech* cell : visual->cellsInside) {
        if (cell != nullptr) {
            cell->cellOver = visual;
        }
    }
    return visual;
}

void AdventureSectorManager::CellVisual::UpdateStatus() {}

void AdventureSectorManager::CellVisual::SetAlpha(float alpha) { SetAlpha(alpha, 0.f); }

void AdventureSectorManager::CellVisual::SetAlpha(float alpha, float /*delay*/) { lastAlpha = alpha; }

void AdventureSectorManager::CellVisual::SetScale(engine::Vector3 scale) { SetScale(scale, 0.f); }

void AdventureSectorManager::CellVisual::SetScale(engine::Vector3 /*scale*/, float /*delay*/) {}

void AdventureSectorManager::CellVisual::Destroy() {
    // The cells may hold the last references to this picture.
    const std::shared_ptr<CellVisual> self = shared_from_this();
    for (CellMech* cell : cellsInside) {
        if (cell != nullptr && cell->cellOver.get() == this) {
            cell->cellOver.reset();
        }
    }
}

engine::Vector3 AdventureSectorManager::CellVisual::GetPosition() const {
    if (!cellsInside.empty() && cellsInside.front() != nullptr) {
        return cellsInside.front()->position;
    }
    constexpr float inf = std::numeric_limits<float>::infinity();
    return {inf, inf, inf};
}

void AdventureSectorManager::CellVisual::OffsetFence() { offseted = true; }

}  // namespace Adventures
