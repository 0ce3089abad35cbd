#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/adventure/map/AdventureTileManager.h"

namespace engine {
class ObjectTemplate;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace Adventures {

class AdventureObject;

// The island's fog (adventure map). One fog cell stands on every fogable
// sub-tile of the ground; designers group cells into sectors that stay
// fogged, and that ordinary clearing does not spread into, until one of the
// map objects a sector depends on is cleared. The grid is built once per
// load (GenerateSectors), replayed from the save (PrepareFog), cleared as the
// player works (ClearHandler) and drawn by pictures that cover one, two or
// four cells (CellVisual).
//
// Cells are plain objects owned by cellsMechDict and never removed before
// the manager goes, so the cells, sectors and pictures point at each other
// with plain pointers. Anything that runs later (fades, delayed nudges,
// sector clears) runs as a routine of the manager and ends with it.
class AdventureSectorManager : public engine::Component {
public:
    class CellMech;
    class CellVisual;
    class SectorStatic;

    using ObjectList = std::vector<engine::Ref<AdventureObject>>;
    using CellList = std::vector<CellMech*>;
    using SectorPtr = std::shared_ptr<SectorStatic>;
    using SpritePtr = std::shared_ptr<const engine::Sprite>;
    // The running routine of one kind (fade, shrink, move) of each picture.
    using RoutineTable = std::unordered_map<const CellVisual*, engine::RoutineHandle>;

    // Neighbour indexes: the four diagonal sub-tiles of a sub-tile.
    enum Direction { UpLeft = 0, UpRight = 1, DownRight = 2, DownLeft = 3 };
    // (x, y) offsets of the four neighbours, by Direction.
    static constexpr std::array<std::array<float, 2>, 4> kNeighbourOffsets{
        {{-0.5f, 0.25f}, {0.5f, 0.25f}, {0.5f, -0.25f}, {-0.5f, -0.25f}}};

    // --- one fog cell ---------------------------------------------------------------------------
    class CellMech {
    public:
        // A fogged cell at a sub-tile: its height drops, the objects the
        // registry has on the sub-tile, and its fence objects (the first of
        // which gets the cell in its cellsFenceDict list).
        CellMech(AdventureSectorManager& manager, engine::Vector3 pos);

        engine::Vector3 position;
        // The sub-tiles next to this one across a height step: never linked.
        std::vector<engine::Vector3> drop;
        bool isFog = true;
        bool isStatic = false;
        bool isFence = false;
        bool isEdge = false;
        bool initNeighbours = false;
        // By Direction; null where no cell is, or across a drop.
        std::array<CellMech*, 4> neighbours{};
        // Fence cells only: the cell two steps away in each direction.
        std::array<CellMech*, 4> neighboursFar{};
        // What stands on the sub-tile without a fence line.
        ObjectList objects;
        // The fence objects standing on or linked to the cell.
        ObjectList fences;
        // The fog picture over the cell, or null.
        std::shared_ptr<CellVisual> cellOver;
        // Working marks of one clearing step.
        bool isClearNow = false;
        bool isEdgeNow = false;
        // This fence cell's neighbours' pictures were nudged away from it.
        bool offseted = false;
        // This cell's picture was nudged away from a cleared cell across a drop.
        bool offsetedEdge = false;

        // Built on first use, then the same lists.
        const std::array<CellMech*, 4>& GetNeighbours();
        const std::array<CellMech*, 4>& GetNeighboursFar();
        void CreateNeighbours();

        // Keeps the objects still registered on the sub-tile, in order.
        void RevalidateObjects();
        // Takes the registry's objects of the sub-tile anew, fences apart.
        void UpdateObjects();
        // No object on the sub-tile stops fog clearing.
        bool IsEmpty() const;
        // No object on the cell blocks the spreading of a clear.
        bool IsEmptyObj();

        // How clearly the cell's objects show: fully once cleared, half on
        // an edge, not at all under the fog.
        float ObjectsAlpha() const { return !isFog ? 1.f : isEdge ? 0.5f : 0.f; }
        // A fogged cell next to cleared ground becomes an edge.
        void MakeEdge();
        // Loses its picture; with removeStatus the cell is cleared.
        void Destroy(bool removeStatus);

        // Nudges the neighbours' pictures away from this fence cell (once).
        void TryOffsetNeighbours();
        // Nudges this cell's picture away from a cleared cell across a drop (once).
        void TryOffsetDrop(engine::Vector3 target);

    private:
        // Steps 3 and 4 of the constructor: fence objects out of `objects`.
        void TakeFences();
        AdventureSectorManager* manager;
    };

    // --- one fog sector ---------------------------------------------------------------------------
    class SectorStatic : public std::enable_shared_from_this<SectorStatic> {
    public:
        // From one map "sector" entry: its id and its cells (made where the
        // ground has none). Use Create, which also links the dependencies.
        SectorStatic(AdventureSectorManager& manager, const engine::JSONNode& node);
        // The sector of one entry, its dependencies counted or listened to
        // and entered in linkedSectorsClear.
        static SectorPtr Create(AdventureSectorManager& manager, const engine::JSONNode& node);

        std::string id;
        // One entry per listed position, in map order, repeats kept.
        CellList cellsInside;
        int happenedClears = 0;
        std::string questId;
        engine::Event<const std::string&> onSectorClear;
        bool cleared = false;
        bool clearOnStart = false;
        bool usedByScenario = false;
        std::vector<std::string> depends;

        bool IsDepends(const std::string& dependId) const;
        bool IsDependInList(const std::vector<std::string>& ids) const;
        // The sub-tile of the first registered dependency; defaultPos when none is.
        engine::Vector3 GetAnyDependPos(engine::Vector3 defaultPos) const;
        // The longest distance delay from the object to the sector's cells.
        float GetClearTime(const AdventureObject& obj) const;
        float GetClearTime(engine::Vector3 origin) const;
        // Subscribes the sector exactly once to each dependency still to come.
        void UpdateDependObjects();
        // Stops listening to the dependency objects: the fog is going, and a
        // routine may still hold the sector for a moment.
        void StopListening() { dependSubscriptions.clear(); }

        // Starts the clear and returns at its first wait; the arguments are
        // not used.
        void ClearSector(AdventureObject* obj, bool force);
        void ClearSector();
        // The handler on the dependency objects' events.
        void ClearSector(AdventureObject& obj);
        // A scenario's clear: raises onSectorClearStart, starts the clear and
        // waits out its longest cell delay.
        engine::Routine ClearSectorCoroutine();

    private:
        // Step 4 of the reading: each non-null "depends" id.
        void ReadDepends(const engine::JSONNode& node);
        // Listens for the object's three clear events, replacing earlier handlers.
        void SubscribeTo(AdventureObject& object);
        engine::Routine ClearSectorRoutine();
        AdventureSectorManager* manager;
        // The dependency handlers, by object id.
        std::map<std::string, std::vector<engine::Subscription>> dependSubscriptions;
    };

    // --- one fog picture ---------------------------------------------------------------------------
    class CellVisual : public std::enable_shared_from_this<CellVisual> {
    public:
        // Use Create: the covered cells point at the picture.
        CellVisual(AdventureSectorManager& manager, CellList cells);
        // Makes the picture over one, two or four cells (down-right, then
        // up-right and its down-right) and points the cells at it.
        static std::shared_ptr<CellVisual> Create(AdventureSectorManager& manager, CellList cells);

        CellList cellsInside;
        engine::Ref<engine::GameObject> fogObject;
        SpritePtr fogSprite;
        engine::Ref<engine::SpriteRenderer> spriteRenderer;
        float lastAlpha = 1.f;
        bool offseted = false;

        // A one-cell picture on the fog's edge shows at 0.75 (and shrinks
        // where something just behind it must stay seen), inside it whole.
        void UpdateStatus();
        // Each records the value at once; while the fog is drawn it is
        // reached by a routine after the delay (the pacing of the first
        // cell unless given), replacing the picture's running routine of the
        // same kind; before the first draw it is set at once (an alpha of 0
        // then removes the picture, and a scale with no delay is always at
        // once). Nothing once the picture's object is gone.
        void SetAlpha(float alpha);
        void SetAlpha(float alpha, float delay);
        void SetScale(engine::Vector3 scale);
        void SetScale(engine::Vector3 scale, float delay);
        void SetPosition(engine::Vector3 position);
        void SetPosition(engine::Vector3 position, float delay);
        // Unlinks the cells and fades the picture out to nothing.
        void Destroy();
        engine::Vector3 GetPosition() const;
        void OffsetFence();

        // The routines behind SetAlpha, SetPosition and SetScale: each waits
        // its delay, then steps once a frame at the fog's clear speed (the
        // move by a tenth of what is left) and forgets its table entry at
        // the end; a fade out to 0 removes the picture's object.
        engine::Routine FadeInCoroutine(float alpha, float delay);
        engine::Routine FadeOutCoroutine(float alpha, float delay);
        engine::Routine MoveCoroutine(engine::Vector3 position, float delay);
        engine::Routine ScaleDownCoroutine(engine::Vector3 scale, float delay);

    private:
        void Register(RoutineTable& table, engine::Routine routine);
        AdventureSectorManager* manager;
    };

    // --- the scene's manager ---------------------------------------------------------------------------
    // The adventure scene's fog manager, or null outside it.
    static AdventureSectorManager* Singleton() { return state.singleton.Get(); }
    // Nothing of the fog outlives its scene.
    static void ResetStaticParams() { state = State{}; }

    // Builds the fog grid and the sectors from the map's "sector"; never waits.
    engine::Task<> GenerateSectors(engine::JSONNode sector);
    // Replays the saved clears at load, ten a frame.
    engine::Task<> PrepareFog(engine::JSONNode delta, engine::JSONNode removed, int saveVersion);
    // A scenario's "clear_sector" step; the clearDelay argument is not used.
    engine::Routine ClearSectorById(std::string id, float clearDelay, bool isLastStep);
    // The same step replayed at load: at once.
    void ClearSectorByIdOnStart(const std::string& id);

    // The ground's sub-tile centre of a world position.
    engine::Vector3 GetSubtile(engine::Vector3 position) const;
    // Seconds before a clear's change at target shows, from lastClearPos or origin.
    float GetDistanceTimeModif(engine::Vector3 target) const;
    float GetDistanceTimeModif(engine::Vector3 origin, engine::Vector3 target) const;

    // Clears the fog at the sub-tile of the object or the position.
    void ClearHandler(AdventureObject& object);
    void ClearHandler(engine::Vector3 position);
    void ClearHandler(CellMech* cell);
    // Clears the cells and what their clear spreads to, then draws the change.
    void ClearHandler(const CellList& cells);
    // Draws a clear: pictures made on the first call, destroyed, split and
    // turned to edges after.
    void PushChangesToRender(CellList cellsClear, CellList cellsEdge);
    // Fades fence cells that border cleared ground; true when anything changed.
    bool CheckFences(bool newFogAlpha);

    // A cleared fog cell stands at the point's sub-tile.
    bool IsClearToClick(engine::Vector3 point) const;
    // No fence cell stands at the point's sub-tile.
    bool IsClearFromFence(engine::Vector3 point) const;
    // The sector of that id exists and has not cleared.
    bool IsSectorExists(const std::string& id) const;

    // The cell at the point's sub-tile, or null.
    CellMech* GetCell(engine::Vector3 point) const;
    // The cell at exactly this sub-tile position, or null.
    CellMech* FindCell(engine::Vector3 subtile) const;
    // Links a fence object to a cell: the object among the cell's fences,
    // the cell a fence cell in cellsFence and in the object's list, each once.
    void LinkFence(CellMech& cell, AdventureObject& fence);
    // The fence cells of a fence object, or null.
    const CellList* FenceCellsOf(const AdventureObject& fence) const;
    // Missing cells first, then by growing planar distance to the position.
    static void SortByDistance(CellList& cells, engine::Vector3 position);
    // Whether the island links fences by the new rule (timed and new-fence
    // competition islands).
    static bool IsNewFenceIsland();

    // --- the grid ---------------------------------------------------------------------------------------
    AdventureTileManager::SubtileIndex<std::unique_ptr<CellMech>> cellsMechDict;
    // Every cell in the order it was made: fogable ground first, then the
    // sectors' own; walked wherever the order shows (pictures, fences).
    CellList cellsInOrder;
    std::map<std::string, SectorPtr> sectorsDict;
    // The sector ids in the map's order, each once where it first appears;
    // walked where the order of the map's sector table shows (opening areas
    // at load). A cleared sector leaves sectorsDict but not this list.
    std::vector<std::string> sectorsInOrder;
    CellList cellsFence;
    // The fence cells of each fence object, by the object's instance id.
    std::map<std::uint64_t, CellList> cellsFenceDict;
    // For each dependency object id, the sectors that depend on it.
    std::map<std::string, std::vector<SectorPtr>> linkedSectorsClear;
    engine::Vector3 lastClearPos{};
    bool initialized = false;
    bool ignoreTime = false;

    // Raised with the sector as it clears, in this order.
    engine::Event<SectorStatic&> onSectorClear;
    engine::Event<SectorStatic&> onSectorClearStart;
    engine::Event<SectorStatic&> onSectorClearEnd;

    // The load replay's clears before it waits for the next frame.
    static constexpr int maxClearsPerFrame = 10;

    // --- set in the scene: pictures and timing ---------------------------------------------------------
    std::shared_ptr<const engine::ObjectTemplate> fogTemplate;
    std::vector<SpritePtr> fogSprites1x1;
    std::vector<SpritePtr> fogSprites2x1;
    std::vector<SpritePtr> fogSprites2x2;
    // Where four cells would fit, a roll from 0 to 100 above it makes four.
    float percentFor2x1 = 50.f;
    engine::Vector3 scaleFull{1.f, 1.f, 1.f};
    engine::Vector3 scaleEdge{0.8f, 0.8f, 1.f};
    float clearDelay = 0.f;
    // Alpha and scale per second of fades and shrinks.
    float clearSpeed = 5.f;

    // The running fade, shrink and move of each picture; a new one stops the old.
    RoutineTable fadeCoroutines;
    RoutineTable scaleCoroutines;
    RoutineTable moveCoroutines;

protected:
    void OnDestroy() override;

private:
    // Adds the cell at an exact sub-tile position when none stands there.
    CellMech* AddCell(engine::Vector3 subtile);
    void LinkFencesOldRule();
    void LinkFencesNewRule();
    // The registry's handlers that clear the fog under an object.
    std::vector<engine::Subscription> registryHandlers;

    struct State {
        engine::SceneSingleton<AdventureSectorManager> singleton;
    };
    static State state;
};
inline AdventureSectorManager::State AdventureSectorManager::state;

}  // namespace Adventures
