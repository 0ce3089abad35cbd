// The fog's render step: which cells share a picture, which pictures a clear
// destroys, splits or turns to an edge; and the fences, whose fog is lifted
// part way as the ground beside them clears.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/Random.h"
#include "src/adventure/competition/AdventureCompetitionEventManager.h"
#include "src/adventure/map/AdventureFogLook.h"
#include "src/adventure/map/AdventureMapObjectsManager.h"
#include "src/adventure/map/AdventureSectorManager.h"
#include "src/adventure/map/AdventureTileManager.h"
#include "src/adventure/objects/AdventureObject.h"

namespace Adventures {

namespace {

using CellMech = AdventureSectorManager::CellMech;
using CellList = AdventureSectorManager::CellList;
using ObjectList = AdventureSectorManager::ObjectList;

// A neighbour that may join a cell's picture.
bool IsFree(const CellMech* cell) {
    // A null pointer counts as not free, so callers can pass neighbour entries straight in without
    // a check of their own.
    return cell != nullptr && !cell->cellOver && !cell->isEdge && !cell->isFence;
}

// A picture over a single cell is not shared: it can be updated in place, while a shared one has
// to be broken up and its cells given new pictures.
bool IsShared(const CellMech* cell) { return cell->cellOver && cell->cellOver->cellsInside.size() > 1; }

void Append(CellList& to, const CellList& cells) { to.insert(to.end(), cells.begin(), cells.end()); }

// The foot of the perpendicular from the point to the line through origin
// and end; the origin when the two coincide.
engine::Vector3 FindNearestPointOnLine(engine::Vector3 origin, engine::Vector3 end, engine::Vector3 point) {
    // The parameter t is not clamped, so the foot may lie past either end of the fence. With
    // origin (0,0), end (4,0) and point (6,3), t is 24 / 16 = 1.5 and the foot is (6,0).
    const engine::Vector3 line = end - origin;
    const float length2 = line.x * line.x + line.y * line.y + line.z * line.z;
    if (length2 == 0.f) {
        return origin;
    }
    const engine::Vector3 v = point - origin;
    const float t = (v.x * line.x + v.y * line.y + v.z * line.z) / length2;
    return origin + line * t;
}

// How open the side of the cell's fences is on which the position lies:
// 1 revealed and free, 0.5 revealed but taken by something that stops the
// fog, 0 still fogged.
float SideOpen(CellMech& cell, engine::Vector3 pos, bool allowRecursive) {
    // Holds the distinct neighbours found across the fences. A missing neighbour is entered once
    // as null, however many fences point to it, so it takes up one place at most.
    CellList sides;
    bool missingListed = false;
    const auto& n = cell.GetNeighbours();
    for (const engine::Ref<AdventureObject>& ref : cell.fences) {
        const AdventureObject* fence = ref.Get();
        if (fence == nullptr || fence->fencePoints.empty()) {
            continue;
        }
        const engine::Vector3 p = FindNearestPointOnLine(fence->fencePoints.front(), fence->fencePoints.back(), pos);
        const float dx = pos.x - p.x;
        const float dy = pos.y - p.y;
        // The offset from the foot picks the neighbour index: 0 is up and left, 1 up and right, 2
        // down and right, 3 down and left. For a fence from (0,0) to (2,1) and a position (0,1)
        // the foot is (0.4,0.2), so dx is -0.4, dy is 0.8 and the side is 0. A position exactly on
        // the line gives 3.
        const int side = dy > 0.f ? (dx <= 0.f ? 0 : 1) : (dx > 0.f ? 2 : 3);
        CellMech* sideCell = n[side];
        if (sideCell == nullptr) {
            if (!missingListed) {
                missingListed = true;
                sides.push_back(nullptr);
            }
        } else if (std::find(sides.begin(), sides.end(), sideCell) == sides.end()) {
            sides.push_back(sideCell);
        }
    }
    if (sides.size() > 1 && allowRecursive && sides[0] != nullptr && sides[1] != nullptr) {
        AdventureSectorManager::SortByDistance(sides, pos);
        // Two fences cross here: the two sides nearest the position decide
        // when they agree. A missing side sorts first and counts as fogged.
        float value[2];
        for (int i = 0; i < 2; ++i) {
            CellMech* side = sides[static_cast<std::size_t>(i)];
            // The nested call passes false, which keeps the recursion one level deep; two
            // neighbouring fence cells could otherwise go on asking each other. When the two
            // values differ, or both are 0.5, neither return below applies and the general rule
            // after this block decides.
            value[i] = side == nullptr || side->isFog ? 0.f : SideOpen(*side, pos, false);
        }
        if (value[0] == 0.f && value[1] == 0.f) {
            return 0.f;
        }
        if (value[0] == 1.f && value[1] == 1.f) {
            return 1.f;
        }
    }
    // The most open side wins, whatever the order of the list: 1 overwrites 0.5, but 0.5 is only
    // written over 0.
    float result = 0.f;
    for (const CellMech* side : sides) {
        if (side == nullptr || side->isFog) {
            continue;
        }
        if (AdventureMapObjectsManager::IsSubtileAtPointEmpty(side->position)) {
            result = 1.f;
        } else if (result == 0.f) {
            result = 0.5f;
        }
    }
    return result;
}

// Only an object standing loose in a fence cell is measured by its position. A null object, a cell
// without fences, an object with a fence line of its own and a fence of this very cell all count
// as fully open.
float SideOpen(CellMech& cell, const AdventureObject* object, bool allowRecursive) {
    if (object == nullptr || !cell.isFence || object->hasFenceLine) {
        return 1.f;
    }
    for (const engine::Ref<AdventureObject>& fence : cell.fences) {
        if (fence.Get() == object) {
            return 1.f;
        }
    }
    return SideOpen(cell, object->GetPosition(), allowRecursive);
}

}  // namespace

// Works in a fixed order: build the first pictures, clear, turn cells to edges, then give new
// pictures to cells whose shared picture was broken. Edges must follow the clearing because they
// look for revealed neighbours. Both lists are taken by value, since the edge list is trimmed
// here.
void AdventureSectorManager::PushChangesToRender(CellList cellsClear, CellList cellsEdge) {
    // One pass over the edges, however many cells cleared.
    std::unordered_set<const CellMech*> cleared;
    // A cell present in both lists is treated as cleared only. Null entries never enter the set,
    // so nulls in the edge list survive the trimming and are skipped in the later loops.
    for (CellMech* cell : cellsClear) {
        if (cell == nullptr) {
            continue;
        }
        cleared.insert(cell);
        cell->isClearNow = false;
    }
    cellsEdge.erase(std::remove_if(cellsEdge.begin(), cellsEdge.end(),
                                   [&cleared](const CellMech* cell) { return cleared.count(cell) > 0; }),
                    cellsEdge.end());
    // The pending mark is dropped for every fogged cell of the list, including those that turn out
    // below to have no revealed neighbour and stay as they are.
    for (CellMech* cell : cellsEdge) {
        if (cell != nullptr && cell->isFog) {
            cell->isEdgeNow = false;
        }
    }

    // The first call builds pictures for the whole fog before any clearing, so the cells cleared
    // in that same call go through the same steps as on later calls.
    if (!initialized) {
        initialized = true;
        AdventureFogLook::Fill(*this);
        // In the order the grid was built: the ground's sub-tiles tile by
        // tile (so the four quarters of a tile can share one picture), then
        // the cells only a sector lists, in the order the sectors were read
        // (a sector whose id a later entry took keeps its cells and is
        // walked too).
        const CellList order = cellsInOrder;
        for (CellMech* cell : order) {
            if (cell == nullptr || !cell->isFog || cell->cellOver) {
                continue;
            }
            // A group ends up with one, two or four cells. Fence and edge cells stay alone, so
            // their picture can change without touching a neighbour.
            CellList group{cell};
            const auto& n = cell->GetNeighbours();
            if (!cell->isFence && !cell->isEdge && IsFree(n[DownRight])) {
                group.push_back(n[DownRight]);
                CellMech* up = n[UpRight];
                CellMech* upDown = up != nullptr ? up->GetNeighbours()[DownRight] : nullptr;
                // The random draw stands last, so it is made only where a block of four is
                // possible. With percentFor2x1 at 30, a draw of 45 makes four cells and a draw of
                // 20 leaves the pair.
                if (IsFree(up) && IsFree(upDown) && n[DownRight]->GetNeighbours()[UpRight] != nullptr &&
                    engine::Random::Range(0.f, 100.f) > percentFor2x1) {
                    group.push_back(up);
                    group.push_back(upDown);
                }
            }
            CellVisual::Create(*this, std::move(group));
        }
    }

    // May collect the same cell twice, or a cell that a later step clears. The test in the last
    // loop sorts these out, so nothing is filtered here.
    CellList rebuild;
    for (CellMech* cell : cellsClear) {
        if (cell == nullptr) {
            continue;
        }
        // The list of cells is copied before Destroy, while the cell still points to its picture;
        // afterwards there may be no way to learn which cells shared it.
        if (cell->isFog && IsShared(cell)) {
            Append(rebuild, cell->cellOver->cellsInside);
        }
        cell->Destroy(true);
    }
    for (CellMech* cell : cellsEdge) {
        if (cell == nullptr || !cell->isFog) {
            continue;
        }
        const auto& n = cell->GetNeighbours();
        // Fence cells do not count as cleared ground here, so fog whose only revealed neighbours
        // are fence cells gets no edge.
        const bool besideCleared = std::any_of(n.begin(), n.end(), [](const CellMech* neighbour) {
            return neighbour != nullptr && !neighbour->isFog && !neighbour->isFence;
        });
        if (!besideCleared) {
            continue;
        }
        cell->MakeEdge();
        // A shared picture cannot show an edge for one of its cells, so it is given up. The cell
        // itself is in the copied list and gets its own picture below along with the others.
        if (IsShared(cell)) {
            Append(rebuild, cell->cellOver->cellsInside);
            cell->Destroy(false);
        } else if (cell->cellOver) {
            // The local pointer keeps the picture alive through the call, even if the cell lets go
            // of it meanwhile.
            const std::shared_ptr<CellVisual> picture = cell->cellOver;
            picture->UpdateStatus();
        }
    }
    // Each remaining cell gets a picture of its own; broken groups are not joined again. A
    // duplicate is skipped because its cell has a picture by then.
    for (CellMech* cell : rebuild) {
        if (cell != nullptr && cell->isFog && !cell->cellOver) {
            CellVisual::Create(*this, CellList{cell});
        }
    }
}

// Makes one pass over the fence cells and returns whether an alpha was moved. A change late in the
// list can matter to a cell already visited, which this pass does not go back to; the result lets
// a caller know that.
bool AdventureSectorManager::CheckFences(bool newFogAlpha) {
    float fenceAlpha = 0.5f;
    float lowAlpha = 0.25f;
    if (newFogAlpha && AdventureCompetitionEventManager::info) {
        fenceAlpha = AdventureCompetitionEventManager::info->alpha2;
        lowAlpha = AdventureCompetitionEventManager::info->alpha3;
    }
    bool changed = false;
    const auto fade = [this](AdventureObject& object, float alpha) {
        object.FadeIn(alpha, GetDistanceTimeModif(object.GetPosition()));
    };
    // Fences are only raised, never lowered, and one already at the fence alpha is left alone.
    // Repeated passes therefore settle instead of reporting a change each time.
    const auto raiseFences = [&](CellMech& cell) {
        for (const engine::Ref<AdventureObject>& ref : cell.fences) {
            if (AdventureObject* fence = ref.Get(); fence != nullptr && fence->lastAlpha < fenceAlpha) {
                fade(*fence, fenceAlpha);
                changed = true;
            }
        }
    };

    // A fade may end a picture; the list itself never changes here.
    const CellList fenceCells = cellsFence;
    for (CellMech* cell : fenceCells) {
        if (cell == nullptr) {
            continue;
        }
        const auto& n = cell->GetNeighbours();
        if (!cell->isFog) {
            // These fades are issued on every pass and are not counted in the result.
            for (const engine::Ref<AdventureObject>& ref : cell->fences) {
                if (AdventureObject* fence = ref.Get()) {
                    fade(*fence, 1.f);
                }
            }
            cell->RevalidateObjects();
            for (const engine::Ref<AdventureObject>& ref : cell->objects) {
                if (AdventureObject* object = ref.Get()) {
                    const float a = SideOpen(*cell, object, true);
                    if (a != object->lastAlpha) {
                        changed = true;
                    }
                    fade(*object, a);
                }
            }
            for (CellMech* neighbour : n) {
                if (neighbour != nullptr && neighbour->isFence) {
                    raiseFences(*neighbour);
                }
            }
            cell->TryOffsetNeighbours();
            // A revealed cell is finished here; all the steps below deal with cells still under
            // fog.
            continue;
        }

        // Near side: a revealed fence cell beside this one shows its fences.
        for (CellMech* neighbour : n) {
            if (neighbour != nullptr && !neighbour->isFog && neighbour->isFence) {
                raiseFences(*cell);
            }
        }
        // Far side: ground revealed across the fence lifts this fog.
        for (CellMech* far : cell->GetNeighboursFar()) {
            if (far == nullptr || far->isFog) {
                continue;
            }
            if (cell->cellOver && cell->cellOver->lastAlpha > fenceAlpha) {
                const std::shared_ptr<CellVisual> picture = cell->cellOver;
                picture->SetAlpha(fenceAlpha);
                changed = true;
            }
            raiseFences(*cell);
            // One revealed far cell is enough, as a second would ask for the same alpha.
            break;
        }
        // Along one fence: a fence shows as far as its neighbouring piece does.
        std::vector<AdventureObject*> own;
        for (const engine::Ref<AdventureObject>& ref : cell->fences) {
            if (AdventureObject* fence = ref.Get(); fence != nullptr &&
                                                    std::find(own.begin(), own.end(), fence) == own.end()) {
                own.push_back(fence);
            }
        }
        // With two or more distinct fences in the cell there is no single line to follow, so only
        // a lone fence takes its alpha from a neighbouring piece.
        if (own.size() == 1) {
            CellList collected;
            std::vector<AdventureObject*> pairedObjects;
            const auto it = cellsFenceDict.find(own.front()->InstanceId());
            if (it != cellsFenceDict.end()) {
                // Looks through every cell this fence occupies for other fences. Each cell is
                // collected once and each foreign fence is paired once, so the size of the list
                // tells at how many cells the fence meets another.
                for (CellMech* other : it->second) {
                    if (other == nullptr) {
                        continue;
                    }
                    for (const engine::Ref<AdventureObject>& ref : other->fences) {
                        AdventureObject* fence = ref.Get();
                        if (fence == nullptr || std::find(own.begin(), own.end(), fence) != own.end() ||
                            std::find(pairedObjects.begin(), pairedObjects.end(), fence) != pairedObjects.end() ||
                            std::find(collected.begin(), collected.end(), other) != collected.end()) {
                            continue;
                        }
                        pairedObjects.push_back(fence);
                        collected.push_back(other);
                    }
                }
                // Where no cell is shared with another fence, the pieces may still touch from cell
                // to cell, so adjoining fence cells are taken instead.
                if (collected.empty()) {
                    for (CellMech* other : it->second) {
                        if (other == nullptr) {
                            continue;
                        }
                        for (CellMech* next : other->GetNeighbours()) {
                            if (next != nullptr && next->isFence &&
                                std::find(collected.begin(), collected.end(), next) == collected.end()) {
                                collected.push_back(next);
                            }
                        }
                    }
                }
            }
            // Acts only when the continuation is unambiguous. If the single collected cell has a
            // fence at 0.5 and this one is at 0, this one fades to 0.5; with two candidates
            // nothing happens.
            if (collected.size() == 1) {
                float m = 0.f;
                for (const engine::Ref<AdventureObject>& ref : collected.front()->fences) {
                    if (const AdventureObject* fence = ref.Get()) {
                        m = std::max(m, fence->lastAlpha);
                    }
                }
                AdventureObject* first = cell->fences.empty() ? nullptr : cell->fences.front().Get();
                if (first != nullptr && m > std::max(0.f, first->lastAlpha)) {
                    fade(*first, m);
                    changed = true;
                }
            }
        }
        // Crossing fences, both fully shown: the fog goes where its side is open.
        if (cell->fences.size() > 1 && cell->cellOver && cell->cellOver->lastAlpha > lowAlpha) {
            const bool allShown = std::all_of(cell->fences.begin(), cell->fences.end(), [](const auto& ref) {
                const AdventureObject* fence = ref.Get();
                return fence != nullptr && fence->lastAlpha >= 1.f;
            });
            if (allShown) {
                const std::shared_ptr<CellVisual> picture = cell->cellOver;
                // A half-open side (0.5) still leaves the low alpha; only a full 1 removes the
                // fog. Both results fail the test above on the next pass as long as the low alpha
                // stays the same, so the step is not repeated.
                picture->SetAlpha(SideOpen(*cell, picture->GetPosition(), true) == 1.f ? 0.f : lowAlpha);
                changed = true;
            }
        }
        // A shown fence lifts its own fog to the fence alpha.
        const bool anyShown = std::any_of(cell->fences.begin(), cell->fences.end(), [](const auto& ref) {
            const AdventureObject* fence = ref.Get();
            return fence != nullptr && fence->lastAlpha > 0.f;
        });
        if (anyShown && cell->cellOver && cell->cellOver->lastAlpha > fenceAlpha) {
            const std::shared_ptr<CellVisual> picture = cell->cellOver;
            picture->SetAlpha(fenceAlpha);
            cell->TryOffsetNeighbours();
            changed = true;
        }
    }
    return changed;
}

}  // namespace Adventures
