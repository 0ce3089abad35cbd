#include "src/adventure/map/AdventureFogClear.h"

#include <algorithm>

namespace Adventures {

namespace {

using CellMech = AdventureSectorManager::CellMech;

int NextDirection(int d) { return (d + 1) % 4; }
int PreviousDirection(int d) { return (d + 3) % 4; }

CellMech* NeighbourOf(CellMech* cell, int d) { return cell != nullptr ? cell->GetNeighbours()[d] : nullptr; }

// Clear ground a flood may step over: a cell without blocking objects that
// is no fence.
bool OpenGround(CellMech* cell) { return cell != nullptr && !cell->isFence && cell->IsEmptyObj(); }

// A quarter floods on through fog without limit; from its first wave without
// fog it takes that wave and this many more.
constexpr int kClearGroundBudget = 3;

}  // namespace

void AdventureFogClear::Pending::Add(CellMech* cell) {
    if (members.insert(cell).second) order.push_back(cell);
}

AdventureFogClear::CellList AdventureFogClear::Pending::Ordered() const {
    CellList out;
    out.reserve(members.size());
    std::unordered_set<CellMech*> taken;
    for (CellMech* cell : order) {
        if (members.count(cell) != 0 && taken.insert(cell).second) out.push_back(cell);
    }
    return out;
}

void AdventureFogClear::AlgoHandler(CellMech* cell) { PrepareClearQuarters(cell); }

void AdventureFogClear::PrepareClearQuarters(CellMech* cell) {
    if (cell == nullptr || cell->isStatic || cell->isFence) return;
    if (!cell->IsEmptyObj()) {
        // The object is uncovered, nothing beyond it.
        for (CellMech* neighbour : cell->GetNeighbours()) {
            if (neighbour != nullptr && neighbour->isFog) edge.push_back(neighbour);
        }
        if (inClear.insert(cell).second) clear.push_back(cell);
        return;
    }
    Pending pending;
    pending.Add(cell);
    for (int d = 0; d < 4; ++d) FloodQuarter(*cell, d, pending);
    for (int d = 0; d < 4; ++d) CastRay(*cell, d, pending);
    Commit(pending);
}

void AdventureFogClear::FloodQuarter(CellMech& start, int d, Pending& pending) {
    const int e = NextDirection(d);
    // The quarter's corner: the diagonal cell between directions d and e,
    // reached over open ground on either side.
    CellMech* corner = nullptr;
    CellMech* viaD = NeighbourOf(&start, d);
    CellMech* viaE = NeighbourOf(&start, e);
    if (OpenGround(viaD) && NeighbourOf(viaD, e) != nullptr) {
        corner = NeighbourOf(viaD, e);
    } else if (OpenGround(viaE) && NeighbourOf(viaE, d) != nullptr) {
        corner = NeighbourOf(viaE, d);
    } else {
        return;
    }
    if (corner->isStatic) return;
    if (!corner->IsEmptyObj()) {
        pending.Add(corner);
        return;
    }
    CellList wave{corner};
    int budget = kClearGroundBudget;
    bool clearGround = false;
    for (;;) {
        for (CellMech* cell : wave) pending.Add(cell);
        if (budget < 1) return;
        CellList next;
        std::unordered_set<CellMech*> inNext;
        for (CellMech* cell : wave) {
            if (cell->isFence) continue;
            for (CellMech* candidate : {NeighbourOf(cell, d), NeighbourOf(cell, e)}) {
                if (candidate != nullptr && !candidate->isStatic && inNext.insert(candidate).second) {
                    next.push_back(candidate);
                }
            }
        }
        if (next.empty()) return;
        if (std::none_of(next.begin(), next.end(), [](const CellMech* c) { return c->isFog; })) clearGround = true;
        if (clearGround) --budget;
        for (CellMech* cell : next) pending.Add(cell);
        // The blocking object's cell is uncovered, nothing behind it.
        if (std::any_of(next.begin(), next.end(), [](CellMech* c) { return !c->IsEmptyObj(); })) return;
        wave = std::move(next);
    }
}

void AdventureFogClear::CastRay(CellMech& start, int d, Pending& pending) {
    const int left = PreviousDirection(d);
    const int right = NextDirection(d);
    int budget = kClearGroundBudget;
    bool clearGround = false;
    bool blocked = false;
    CellMech* current = &start;
    for (;;) {
        CellMech* cell = NeighbourOf(current, d);
        if (cell == nullptr || budget < 1 || cell->isStatic) return;
        CellMech* leftCell = NeighbourOf(cell, left);
        CellMech* rightCell = NeighbourOf(cell, right);
        const auto open = [&pending](CellMech* side) {
            return side == nullptr || (side->isFog && !pending.Has(side) && !side->isFence);
        };
        const auto fenced = [](CellMech* side) { return side != nullptr && side->isFence; };
        const bool leftOpen = open(leftCell);
        const bool rightOpen = open(rightCell);
        if ((leftOpen && (rightOpen || fenced(rightCell))) || (rightOpen && (leftOpen || fenced(leftCell)))) {
            // A lane into fog that the quarters beside it left standing: only
            // the first step of the ray opens.
            if (cell == NeighbourOf(&start, d)) pending.Add(cell);
            return;
        }
        if (!cell->isFog) clearGround = true;
        if (clearGround) --budget;
        if (blocked) {
            // Behind an object or a fence the ground beside the ray stays fogged.
            for (int side : {left, right}) {
                for (CellMech* beside = NeighbourOf(cell, side); beside != nullptr && pending.Has(beside);
                     beside = NeighbourOf(beside, side)) {
                    pending.Remove(beside);
                }
            }
        } else {
            pending.Add(cell);
            blocked = cell->isFence || !cell->IsEmptyObj();
        }
        current = cell;
    }
}

void AdventureFogClear::Commit(const Pending& pending) {
    CellList newEdge;
    std::unordered_set<const CellMech*> inNewEdge;
    for (CellMech* cell : pending.Ordered()) {
        if (inNewEdge.erase(cell) != 0) RemoveFromList(newEdge, cell);
        for (CellMech* neighbour : cell->GetNeighbours()) {
            if (neighbour != nullptr && neighbour->isFog && inClear.count(neighbour) == 0 && !pending.Has(neighbour) &&
                inNewEdge.count(neighbour) == 0) {
                newEdge.push_back(neighbour);
                inNewEdge.insert(neighbour);
            }
        }
        // Several starting cells of one clear (a sector) find much the same
        // ground: each cell is cleared once.
        if (inClear.insert(cell).second) clear.push_back(cell);
    }
    edge.insert(edge.end(), newEdge.begin(), newEdge.end());
}

bool AdventureFogClear::EnterOld(CellMech* cell) {
    if (cell == nullptr || cell->isClearNow) return false;
    if (cell->isStatic) {
        if (!cell->isEdgeNow) {
            cell->isEdgeNow = true;
            edge.push_back(cell);
        }
        return false;
    }
    clear.push_back(cell);
    inClear.insert(cell);
    cell->isClearNow = true;
    if (cell->isEdgeNow) {
        cell->isEdgeNow = false;
        RemoveFromList(edge, cell);
    }
    return !cell->isFence;
}

void AdventureFogClear::PrepareClearOld(CellMech* start) {
    // Depth first, neighbour by neighbour, as a recursion would walk it; the
    // walk keeps its own stack so that a field of any size fits.
    struct Frame {
        CellMech* cell;
        bool spreads;  // no object on the cell stops the fog
        int next = 0;
    };
    if (!EnterOld(start)) return;
    std::vector<Frame> stack{{start, start->IsEmpty()}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == 4) {
            stack.pop_back();
            continue;
        }
        CellMech* neighbour = top.cell->GetNeighbours()[static_cast<std::size_t>(top.next++)];
        if (neighbour == nullptr || !neighbour->isFog || neighbour->isClearNow) continue;
        if (!top.spreads) {
            neighbour->isEdgeNow = true;
            edge.push_back(neighbour);
            continue;
        }
        if (EnterOld(neighbour)) stack.push_back({neighbour, neighbour->IsEmpty()});
    }
}

void AdventureFogClear::RemoveClearedFromEdges() {
    edge.erase(std::remove_if(edge.begin(), edge.end(), [this](const CellMech* c) { return inClear.count(c) != 0; }),
               edge.end());
}

void AdventureFogClear::RemoveFromList(CellList& list, const CellMech* cell) {
    list.erase(std::remove(list.begin(), list.end(), cell), list.end());
}

}  // namespace Adventures
