#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/farm/production/AnimalAge.h"

namespace engine {
class Renderer;
class BoxCollider2D;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

class BaseMapObjectBehaviour;
class TileEntity;

// The grid component every placed farm object carries beside its base
// component: where the object stands (bottom corner, footprint, turn), the
// tiles it holds, its draw order and how it leaves the map.
//
// A placed object is a root (the base component's object, named after the
// name id) with this component's own object below it. The root carries the
// world position and, through the sign of its x scale, the turn.
class MapObjectBehaviour : public engine::Component {
public:
    // One placed object's map record: what a kind's record carries as `tile`.
    struct Data {
        std::uint64_t map_id = 0;
        std::string name_id;
        // Client bottom corner.
        int x = 0;
        int y = 0;
        bool r = false;

        Data() = default;
        Data(std::uint64_t mapId, std::string nameId, int bottomX, int bottomY, bool rotated)
            : map_id(mapId), name_id(std::move(nameId)), x(bottomX), y(bottomY), r(rotated) {}
        // From a map item of a server answer: "sname", "x", "y" (server
        // tiles, converted for the footprint) and "corner" (1 = rotated).
        Data(const engine::JSONNode& item, std::uint64_t mapId);

        friend bool operator==(const Data&, const Data&) = default;
    };

    static constexpr std::string_view DEFAULT_SHADOW = "default";
    // Taps on an object of this name are taps on the object.
    static constexpr std::string_view DEFAULT_TAP_AREA_NAME = "TapArea";
    // The template's children the component wires itself to.
    static constexpr std::string_view SELECTION_NAME = "Selection";
    static constexpr std::string_view SHADOW_NAME = "Shadow";

    static constexpr engine::Color SELECTION_COLOR_MOVABLE{0.f, 1.f, 1.f, 1.f};
    static constexpr engine::Color SELECTION_COLOR_UNMOVABLE{1.f, 0.f, 0.f, 1.f};
    static constexpr engine::Vector2Int defaultSavedMoveBottomIndexes{-1000, -1000};
    static constexpr engine::Vector2Int defaultSavedMoveBottomIndexesAfterStart{-1000, -1100};

    // --- creation and records -------------------------------------------
    // A new object of the name id's category from its template, under the
    // map's parent for player objects (static objects for land zones,
    // hurdles, chests and visitors); null when the category has no template
    // or there is no map. Not registered or placed yet.
    static MapObjectBehaviour* Instantiate(const std::string& name_id);

    // Registers under the record's map id and places the object; a taken
    // spot is replaced by the nearest free one.
    void data(const Data& record);
    // The same, but only with isInit is a blocked spot replaced.
    void SetData(const Data& record, bool isInit);
    // The current record: map id and name id of the base component, bottom
    // corner and turn.
    Data data() const;

    // --- where it stands ----------------------------------------------------
    engine::Vector2Int bottomIndexes() const { return m_BottomIndexes; }
    // Moves the object: unmarks the old footprint, positions the root on the
    // tile, marks the new footprint and re-sorts the map.
    void bottomIndexes(engine::Vector2Int value);
    engine::Vector2Int size() const { return m_Size; }
    void size(engine::Vector2Int value) { m_Size = value; }
    engine::Vector2Int rotatedSize() const;
    // The root's x scale is negative.
    bool isRotated() const;
    // Turns the object (swaps the footprint, mirrors the root); the tiles
    // are re-marked by whoever places it next.
    void isRotated(bool value);
    float parentLocalScaleX() const;
    void parentLocalScaleX(float value);
    engine::Vector3 parentPosition() const;
    engine::Vector3 parenLocalPosition() const;
    engine::Transform& transform();
    float localZ() const;
    void localZ(float value);
    // The top tile's centre relative to the bottom tile's, and the
    // footprint's centre, where kind components put their pictures. A grid
    // laid out otherwise than the farm's answers its own.
    virtual engine::Vector2 localTop() const;
    engine::Vector2 localCenter() const;
    TileEntity& tileEntity() const;

    void MarkMapId();
    void UnmarkMapId();
    // Centres the selection frame and the tap area on the footprint and
    // sizes both to it.
    void CalculateSelection();

    // --- geometry for the sort, walkers and kinds ----------------------------
    bool IsInFront(const MapObjectBehaviour& other) const;
    bool IsInBack(const MapObjectBehaviour& other) const;
    static bool InRange(int min, int max, int a) { return min <= a && a <= max; }
    // The mirrored facing for a walker's grid step.
    static bool Rotation(engine::Vector2Int direction);
    bool HasNotSameTagAround() const;
    bool HasNearEmptyBottomTileRandomly(TileEntity*& tile, engine::Vector2Int& offset, std::uint64_t buildingID) const;
    engine::Vector2Int GetRandomBottomIndexesInside(engine::Vector2Int buildingSize) const;

    // --- draw order ----------------------------------------------------------
    // Reads "type_to_sorting_order_list" of the game settings.
    static void InitStaticParams(const engine::JSONNode& config);
    static void ResetStaticParams() { state = State{}; }
    static const std::unordered_map<std::string, int>& typeToSortingOrderCountDict() {
        return state.typeToSortingOrderCountDict;
    }
    static const std::unordered_map<std::string, int>& typeToSortingOrderBaseDict() {
        return state.typeToSortingOrderBaseDict;
    }
    void InitSortingOrderParams(const std::string& nameType);
    int maxSortingOrderCount = 1;
    int extraSortingOrder = 0;
    // The start of the object's run of orders: the main sprite's order
    // minus the object's own base.
    int sortingOrder() const;
    // Spreads the run starting at v over the object's renderers by their
    // depth inside the object.
    void sortingOrder(int v);
    // A sprite that moved inside the object (a queued product taking its
    // place) keeps its stored offset in step, when it has one.
    void RefreshSpritePosition(const engine::Renderer& renderer);
    void ResortMeshRenderers(int order, const std::string* sortingLayerName);
    // For a list sorted descending: the index of value, else of the first
    // smaller element, else the length; -1 for no list.
    static int FindEqualOrCeil(const std::vector<int>* list, int value);
    std::string sortingLayerName() const;
    void sortingLayerName(const std::string& layer);
    // Shows the selection frame and draws the object over the map ("Sky"),
    // or puts it back on its own layer.
    void selected(bool value);
    void Alpha(float a);
    // The grass patch under an object standing on a locked land zone.
    void TryAddGrassSpriteRender();
    void TryRemoveGrassSpriteRender();
    // Depth keys of the cached renderers, furthest back first.
    const std::vector<int>& zList() const { return m_ZList; }
    // Raised after the sorting layer changed and when the grass patch comes
    // or goes; each kind component keeps its own subscription.
    engine::Event<> OnUpdateSortingLayer;
    // Raised after the run was spread again: parts that hold places of their
    // own in the run (a landing animal's balloons) put them back.
    engine::Event<> OnUpdateSortingOrder;
    engine::Event<> OnChangeGrass;
    engine::Ref<engine::SpriteRenderer> m_GrassSpriteRenderer;

    // How one object's shadow is shaped ("shadows" of the game settings).
    struct MapObjectShadowParam {
        std::string server_name_id;
        std::string client_name_id;
        std::string shadow_name;
        float scale_x = 1.f;
        float scale_y = 1.f;
        float pos_x = 0.f;
        float pos_y = 0.f;
        float rotation = 0.f;
        static MapObjectShadowParam From(const engine::JSONNode& node);
    };
    // The configuration's shadow record.
    struct Shadows {
        // Indexes the parameter records by client name id (the first of a
        // name id wins) and keeps the tree lists.
        static void Reparse(const engine::JSONNode& shadows);
        static const MapObjectShadowParam* Decoration(const std::string& name_id);
        static const MapObjectShadowParam* Production(const std::string& name_id);
        static const MapObjectShadowParam* AutoBuilding(const std::string& name_id);
        // Whether the configuration has its tree lists at all.
        static bool HasTreeLists();
        // The name id stands in the second tree type's list.
        static bool IsSecondTreeType(const std::string& name_id);
    };

    // --- shadow ------------------------------------------------------------------
    // Picks the shadow pictures by category and name id.
    virtual void SetShadows();
    // Shapes the shadow from its parameter record or the category's rule.
    virtual void UpdateShadowScale();
    // Shows the picture for the current turn.
    void UpdateShadow();
    bool m_HasShadow() const { return static_cast<bool>(shadow); }
    bool IsDefaultShadow() const;
    std::shared_ptr<const engine::Sprite> m_ShadowDefault;
    std::shared_ptr<const engine::Sprite> m_ShadowRotated;
    bool isShadowChangedFromConfig = false;

    // --- animations and the tap collider ----------------------------------------
    // Rebuilds the tap collider from the current picture (with the shadow's
    // outline when calculateShadow), then calls back.
    void ResetCollider(bool calculateShadow, const std::function<void()>& callback);
    // Loads the object's clips for its name id and age, then a frame later
    // rebuilds the collider; nothing is called back when the object is gone
    // or switched off by then.
    void LoadAnimations(bool calculateShadow, AnimalAge age, std::function<void()> callback,
                        std::vector<std::string> animations);
    // The same for skeletal animations; completes once the rebuild is scheduled.
    engine::Task<void> LoadSpineAnimations(bool calculateShadow, std::function<void()> callback,
                                           std::vector<std::string> animations);
    engine::Task<void> LoadSpineAnimations(bool calculateShadow, std::vector<std::string> animations);

    // --- removal -----------------------------------------------------------------
    // Takes the object off the map: frees its tiles, leaves the registry
    // (its map id reads 0 afterwards), raises OnRemove and destroys the root.
    virtual void Remove();

    // --- moving (MapObjectBehaviourMoving.cpp) ----------------------------------
    // Picks the object up (true) or sets it down (false) at its move position.
    void Moving(bool value);
    bool Moving() const { return m_Moving; }
    void MovingStart();
    // Sets the object down where it is shown; unless isAuto (a bought object,
    // or a cancel) the move is reported and sent to the server.
    void MovingEnd(bool isAuto, bool mute);
    // Back to the turn and the corner it had when the move started; nothing is sent.
    void MovingCancel(bool mute);
    engine::Vector2Int moveBottomIndexes() const { return m_MoveBottomIndexes; }
    // Shows the object at that corner and tests the spot.
    void moveBottomIndexes(engine::Vector2Int value);
    // The footprint centred under the world point.
    void moveWorldPosition(engine::Vector3 position);
    void ForceUpdateCanBeMoved();
    bool canBeMoved() const { return m_CanBeMoved; }
    // Tints the selection with the free or the blocked colour.
    void canBeMoved(bool value);
    // Turned since the move started.
    bool m_IsRotation() const { return m_MoveRotation != isRotated(); }
    engine::SpriteRenderer* hideOnMove() const { return m_HideOnMove.Get(); }
    void hideOnMove(engine::SpriteRenderer* renderer);
    void UpdateHideOnMove();
    bool isSelected() const { return m_Selected; }

    bool isStartMoving = false;
    bool isOnMovingAfterAnimation = false;
    float m_AnimationMovingAnimatedTime = 0.f;
    // True when a move starts, false when it ends.
    engine::Event<bool> OnMovingAction;

private:
    // The lift (or, swapped, the drop) of a move.
    void StartMovingAnimation(bool isDrop);
    engine::Routine AnimateMoving(bool isDrop);

    bool m_CanBeMoved = true;
    bool m_Selected = false;
    engine::Vector2Int m_MoveBottomIndexes{0, 0};
    engine::RoutineHandle m_AnimateMoving_Coroutine;
    engine::Ref<engine::SpriteRenderer> m_HideOnMove;

public:
    engine::Ref<BaseMapObjectBehaviour> baseMapObjectBehaviour;
    engine::Ref<engine::SpriteRenderer> selection;
    engine::Ref<engine::BoxCollider2D> tapArea;
    engine::Ref<engine::SpriteRenderer> shadow;

    // Positions go to the own object instead of the root.
    bool isNoParentPosition = false;
    bool isUnmovable = false;
    // Out of the map's draw order. A change tells the map's registry, so a
    // move knows whether the order still holds the same objects without
    // looking at each of them.
    class SortingFlag {
    public:
        SortingFlag& operator=(bool value);
        operator bool() const { return m_Value; }

    private:
        bool m_Value = false;
    };
    SortingFlag ignoreSorting;
    // Read by kinds to ignore taps while a removal runs.
    bool inRemove = false;

    engine::Color selectionColor = SELECTION_COLOR_MOVABLE;
    float localScale = 1.f;
    engine::Vector2Int lastSavedMoveBottomIndexes = defaultSavedMoveBottomIndexes;

    engine::Event<> OnRemove;
    engine::Event<bool> OnRotationAction;
    engine::Event<float> OnLocalZChanged;

    void Awake() override;
    // Leaves the draw order's members changed.
    void OnDestroy() override;
    ~MapObjectBehaviour() override;
    // How many map objects were ever freed: the draw order's check that its
    // members still stand, for objects freed without their OnDestroy (never
    // woken).
    static std::uint64_t FreedCount();

protected:
    // Finds the base component and the template's selection, tap area and
    // shadow by their names when the template did not set them.
    void WireTemplateReferences();

    engine::Vector2Int m_BottomIndexes{0, 0};
    engine::Vector2Int m_Size{1, 1};
    // The turn the object had when its move started (and after it ended):
    // while it differs from the turn, the tiles still marked have the other shape.
    bool m_MoveRotation = false;
    bool m_Moving = false;
    engine::Transform* m_Transform = nullptr;

    // Each renderer's offset from the own object, taken the first time it
    // is met (by instance id) and never refreshed.
    std::unordered_map<std::uint64_t, engine::Vector3> spritePositionDict;
    std::unordered_map<std::uint64_t, engine::Vector3> meshPositionDict;
    std::unordered_map<std::uint64_t, engine::Vector3> skinnedMeshPositionDict;
    std::unordered_map<std::uint64_t, engine::Vector3> particlePositionDict;
    std::vector<int> m_ZList;

private:
    struct State {
        std::unordered_map<std::string, int> typeToSortingOrderCountDict;
        std::unordered_map<std::string, int> typeToSortingOrderBaseDict;
        std::shared_ptr<const engine::Sprite> m_ShadowDefaultStatic;
        bool shadowDefaultLoaded = false;
        std::unordered_map<std::string, MapObjectShadowParam> decorationsDict;
        std::unordered_map<std::string, MapObjectShadowParam> productionsDict;
        std::unordered_map<std::string, MapObjectShadowParam> autoBuildingsDict;
        std::vector<std::string> treesType1;
        std::vector<std::string> treesType2;
        bool hasTreeLists = false;
    };
    static State state;

    engine::GameObject* Root() const;
    const engine::Transform* RootTransform() const;
    void ApplyRecord(const Data& record, bool searchWhenTaken);
};
inline MapObjectBehaviour::State MapObjectBehaviour::state;
