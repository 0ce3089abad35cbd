#include <algorithm>
#include <cmath>
#include <utility>

#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/map/AdventureTileManager.h"
#include "src/adventure/objects/AdventureObject.h"
#include "src/core/NotInClient.h"

// The fog grid: its cells, sectors, neighbours and fence links, and the
// questions the rest of the map asks it.

namespace Adventures {

AdventureSectorManager::CellMech::CellMech(AdventureSectorManager& owner, engine::Vector3 pos)
    : position(pos), manager(&owner) {}

const std::array<AdventureSectorManager::CellMech*, 4>& AdventureSectorManager::CellMech::GetNeighbours() {
    if (!initNeighbours) {
        CreateNeighbours();
    }
    return neighbours;
}

const std::array<AdventureSectorManager::CellMech*, 4>& AdventureSectorManager::CellMech::GetNeighboursFar() {
    if (!initNeighbours) {
        CreateNeighbours();
    }
    return neighboursFar;
}

void AdventureSectorManager::CellMech::CreateNeighbours() { initNeighbours = true; }

void AdventureSectorManager::CellMech::RevalidateObjects() {}

void AdventureSectorManager::CellMech::UpdateObjects() {}

bool AdventureSectorManager::CellMech::IsEmpty() const { return true; }

bool AdventureSectorManager::CellMech::IsEmptyObj() { return true; }

void AdventureSectorManager::CellMech::TakeFences() {}

AdventureSectorManager::SectorStatic::SectorStatic(AdventureSectorManager& owner, const engine::JSONNode& node)
    : id(node["id"].Value()), manager(&owner) {}

bool AdventureSectorManager::SectorStatic::IsDepends(const std::string& dependId) const {
    return std::find(depends.begin(), depends.end(), dependId) != depends.end() ||
           (!questId.empty() && dependId == questId);
}

bool AdventureSectorManager::SectorStatic::IsDependInList(const std::vector<std::string>& ids) const {
    const auto listed = [&ids](const std::string& s) { return std::find(ids.begin(), ids.end(), s) != ids.end(); };
    return std::any_of(depends.begin(), depends.end(), listed) || (!questId.empty() && listed(questId));
}

engine::Vector3 AdventureSectorManager::SectorStatic::GetAnyDependPos(engine::Vector3 defaultPos) const {
    return defaultPos;
}

float AdventureSectorManager::SectorStatic::GetClearTime(const AdventureObject& obj) const {
    return GetClearTime(obj.GetPosition());
}

float AdventureSectorManager::SectorStatic::GetClearTime(engine::Vector3 origin) const {
    float longest = 0.f;
    for (const CellMech* cell : cellsInside) {
        longest = std::max(longest, manager->GetDistanceTimeModif(origin, cell->position));
    }
    return longest;
}

void AdventureSectorManager::SectorStatic::UpdateDependObjects() {}

void AdventureSectorManager::SectorStatic::SubscribeTo(AdventureObject& /*object*/) {}

engine::Task<> AdventureSectorManager::GenerateSectors(engine::JSONNode /*sector*/) {
    NotInClient::Reached("Adventures::AdventureSectorManager::GenerateSectors");
    co_return;
}

engine::Vector3 AdventureSectorManager::GetSubtile(engine::Vector3 position) const {
    return AdventureTileManager::GetSubtile(position);
}

float AdventureSectorManager::GetDistanceTimeModif(engine::Vector3 target) const {
    return GetDistanceTimeModif(lastClearPos, target);
}

float AdventureSectorManager::GetDistanceTimeModif(engine::Vector3 /*origin*/, engine::Vector3 /*target*/) const {
    return 0.f;
}

AdventureSectorManager::CellMech* AdventureSectorManager::FindCell(engine::Vector3 subtile) const {
    const auto found = cellsMechDict.find(AdventureTileManager::SubtileKey::Of(subtile));
    return found == cellsMechDict.end() ? nullptr : found->second.get();
}

AdventureSectorManager::CellMech* AdventureSectorManager::GetCell(engine::Vector3 point) const {
    return FindCell(GetSubtile(point));
}

AdventureSectorManager::CellMech* AdventureSectorManager::AddCell(engine::Vector3 subtile) {
    auto& slot = cellsMechDict[AdventureTileManager::SubtileKey::Of(subtile)];
    if (slot == nullptr) {
        slot = std::make_unique<CellMech>(*this, subtile);
    }
    return slot.get();
}

bool AdventureSectorManager::IsClearToClick(engine::Vector3 point) const {
    const CellMech* cell = GetCell(point);
    return cell != nullptr && !cell->isFog;
}

bool AdventureSectorManager::IsClearFromFence(engine::Vector3 point) const {
    const CellMech* cell = GetCell(point);
    return cell == nullptr || !cell->isFence;
}

bool AdventureSectorManager::IsSectorExists(const std::string& id) const {
    const auto found = sectorsDict.find(id);
    return found != sectorsDict.end() && found->second != nullptr && !found->second->cleared;
}

void AdventureSectorManager::SortByDistance(CellList& cells, engine::Vector3 position) {
    const auto distance = [position](const CellMech* cell) {
        const float dx = cell->position.x - position.x;
        const float dy = cell->position.y - position.y;
        return dx * dx + dy * dy;
    };
    std::stable_sort(cells.begin(), cells.end(), [&distance](const CellMech* a, const CellMech* b) {
        if (a == nullptr || b == nullptr) {
            return a == nullptr && b != nullptr;
        }
        return distance(a) < distance(b);
    });
}

bool AdventureSectorManager::IsNewFenceIsland() { return false; }

void AdventureSectorManager::LinkFencesOldRule() {}

void AdventureSectorManager::LinkFencesNewRule() {}

void AdventureSectorManager::OnDestroy() { registryHandlers.clear(); }

}  // namespace Adventures
