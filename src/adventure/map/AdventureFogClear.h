#pragma once

#include <unordered_set>
#include <vector>

#include "src/adventure/map/AdventureSectorManager.h"

namespace Adventures {

// Works out one clear of the fog: which free-fog cells a clear uncovers and
// which fogged cells become its new edges. From a starting cell the clear
// floods the four quarters between neighbouring directions and casts four
// straight rays along them, stopping at objects, fences and sector fog, so a
// clear opens the ground around it as far as the view reaches and no
// further.
//
// One instance serves one clear of the pipeline (ClearHandler): it gathers
// the clear and edge lists over every starting cell and keeps their
// membership in sets, so a clear of a large open field stays linear in the
// cells it touches. Nothing here changes a cell; the render step does.
class AdventureFogClear {
public:
    using CellMech = AdventureSectorManager::CellMech;
    using CellList = AdventureSectorManager::CellList;

    // The rule every clear takes (the quarters and the rays).
    void AlgoHandler(CellMech* cell);
    // Adds the cells this clear uncovers to the clear list and the fogged
    // cells that border them to the edge list. Nothing for a missing,
    // static or fence cell; a cell holding a blocking object clears alone.
    void PrepareClearQuarters(CellMech* cell);
    // The plain flood the quarters replaced, kept for comparison: every fog
    // cell reachable over ground whose objects do not stop the fog clears,
    // a fence cell clears without spreading, a cell with such an object
    // clears and makes its fogged neighbours edges, and sector fog becomes
    // edge. Marks the cells isClearNow and isEdgeNow as it goes (the render
    // step lifts the marks). Not used by the clear pipeline.
    void PrepareClearOld(CellMech* cell);
    // Drops the cleared cells from the edge list: a cell that clears is
    // never also an edge.
    void RemoveClearedFromEdges();

    // The cells to clear, in the order found, and the new edges.
    const CellList& cellsClear() const { return clear; }
    const CellList& cellsEdge() const { return edge; }

    // Removes every occurrence of the cell from the list.
    static void RemoveFromList(CellList& list, const CellMech* cell);

private:
    // The cells found to clear by one starting cell, in the order found.
    class Pending {
    public:
        void Add(CellMech* cell);
        void Remove(CellMech* cell) { members.erase(cell); }
        bool Has(CellMech* cell) const { return members.count(cell) != 0; }
        // Members in the order they were first found (a cell removed and
        // found again keeps its first place).
        CellList Ordered() const;

    private:
        std::vector<CellMech*> order;
        std::unordered_set<CellMech*> members;
    };

    void FloodQuarter(CellMech& start, int d, Pending& pending);
    void CastRay(CellMech& start, int d, Pending& pending);
    void Commit(const Pending& pending);
    // One cell's turn in the plain flood; true when its neighbours are next.
    bool EnterOld(CellMech* cell);
    void AddEdge(CellMech* cell);

    CellList clear;
    CellList edge;
    std::unordered_set<const CellMech*> inClear;
};

}  // namespace Adventures
