#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/farm/map/UnlockUIBehaviour.h"

namespace engine {
class GameObject;
class ObjectTemplate;
class PolygonCollider2D;
class Transform;
}  // namespace engine

class MapObjectBehaviour;

// A locked land zone of the farm: the grass object that covers the zone's
// tiles, the sign standing on it while the zone can be unlocked now, and the
// objects (hurdles, chests, buildings) that stand on it until it opens.
//
// The zone configuration (rectangles, neighbours, signs, the first row of
// the right shore) is class-level: read once on a cold start and kept
// across farm scene reloads.
class GrassBehaviour : public engine::Component {
public:
    // One land zone's rectangle, in zone-number order.
    struct GrassCoords {
        engine::Vector2Int pos;   // corner in server coordinates
        engine::Vector2Int size;  // footprint in client tile order
        std::vector<int> neighborList;

        // One record per "zoneRectsList" entry ([x, y, w, h], server
        // coordinates); then zone i takes entry i of "zoneNeighborsList". A
        // rectangle outside the grid is logged and keeps an empty footprint,
        // so the zones after it keep their numbers and it never gets tiles.
        static void ParseArray(const engine::JSONNode& zoneRects, const engine::JSONNode& zoneNeighbors);
        static std::vector<engine::Vector2Int> GetCoords();
        // Per zone its neighbour zone numbers.
        static std::vector<std::vector<int>> GetNeighbors();

        // The client tile lies inside some zone's rectangle, locked or not.
        static bool IsPlayableArea(engine::Vector2Int clientTile);

        // The class-level state, as a fresh process has it; GrassBehaviour's
        // ResetStaticParams replaces it whole.
        struct State {
            std::vector<GrassCoords> grassCoords;
        };
        static State state;
        // The zones of the configuration, index = zone index.
        static inline std::vector<GrassCoords>& grassCoords = state.grassCoords;

        friend bool operator==(const GrassCoords&, const GrassCoords&) = default;
        friend void EngineRecordRead(const engine::JSONNode& node, GrassCoords& value);
        friend engine::JSONNode EngineRecordWrite(const GrassCoords& value);
    };

    // One zone's sign, same order as the zones.
    struct SignCoords {
        engine::Vector2Int pos;  // the sign's tile, server coordinates
        // Chests inside this zone are shown as balloon chests.
        bool isBalloon = false;

        static void ParseArray(const engine::JSONNode& zoneSigns);
        static std::vector<engine::Vector2Int> GetCoords();

        struct State {
            std::vector<SignCoords> signCoords;
        };
        static State state;
        static inline std::vector<SignCoords>& signCoords = state.signCoords;
    };

    // A zone that has an unlock quest.
    struct Info {
        std::string server_id;
        int territory_id = 0;
        std::string title;
        // The requirement from the quest's "tasks"; never null in a parsed record.
        std::shared_ptr<const UnlockUIBehaviour::Info> unlock;

        // One record per entry of the quest list whose "hero" is "territory".
        static std::vector<Info> ParseArray(const engine::JSONNode& jsonNode);
    };

    // Zones open from the start.
    static const std::vector<int> DEFAULT_IDS;
    static constexpr engine::Color SELECTION_COLOR_TRANSPARENT_BLUE{0.f, 1.f, 1.f, 0.5f};
    static constexpr float MAP_OBJECT_LOCAL_OFFSET_Z = -0.1f;

    static bool IsDefault(int zoneIndex);
    // -1 when the zone number is not in the first right-shore row; otherwise
    // the value paired with it (0 when the paired list is shorter).
    static int CheckFirstRowRightShoreZone(int zoneNumber);
    static const std::vector<int>& firstRowRightShoreZonesList() { return state.firstRowRightShoreZonesList; }
    static const std::vector<int>& rightShoreAmberZonesList() { return state.rightShoreAmberZonesList; }

    // Configuration readers of the cold start.
    static void ParseZoneRects(const engine::JSONNode& zoneRects, const engine::JSONNode& zoneNeighbors);
    static void SetShoreZoneLists(const engine::JSONNode& firstRowRightShoreZones, const engine::JSONNode& zoneToIsland);
    static void ResetStaticParams();

    // --- one grass object -------------------------------------------------------
    // The zone index.
    int grassId() const;
    bool canUnlock() const { return m_CanUnlock; }
    // Shows or hides the sign with it.
    void canUnlock(bool value);
    bool isUnlockByPinecone = false;

    // Builds the zone's sign and second grass piece and takes the zone's footprint.
    void SetData(const GrassCoords& zone, const SignCoords* sign);
    // Attaches an object standing on the locked zone.
    void AddMapObjectBehaviour(MapObjectBehaviour& mapObject);
    // Frees everything on the zone when it opens.
    void MoveMapObjectBehaviours();
    // Draw-orders the objects inside the zone.
    void Sort();

    void ActivateSelection();
    void DeactivateSelection();
    void UpdateSelection();
    // A production building on the zone is tapped through the zone's extra
    // hit shape, a copy of the building's own placed where the building is.
    void UpdateExtraPolygonCollider(const MapObjectBehaviour& mapObject, const engine::PolygonCollider2D& collider);

    void CreateSign(const engine::ObjectTemplate& signTemplate);
    void RemoveSign();
    void CreateExtraGrass();
    void RemoveExtraGrass();

    // The grass object's grid component, its sign's and its pieces.
    engine::Ref<MapObjectBehaviour> mapObjectBehaviour;
    engine::Ref<MapObjectBehaviour> signMapObjectBehaviour;
    engine::Ref<engine::GameObject> signObject;
    engine::Ref<engine::GameObject> extraGrassObject;
    engine::Ref<engine::PolygonCollider2D> extraPolygonCollider;

    GrassCoords grassCoords;
    SignCoords signCoords;

    // Template names of the sign kinds and the second grass piece
    // ("Prefabs/<name>"); editor data.
    std::string signPrefab = "sign";
    std::string signPineconePrefab = "sign_pinecone";
    std::string extraGrassPrefab = "grass_extra";

    void Awake() override;

private:
    struct State {
        std::vector<int> firstRowRightShoreZonesList;
        std::vector<int> rightShoreAmberZonesList;
    };
    static State state;

    engine::GameObject* ZoneRoot() const;
    // The active map objects under the zone's root, depth first, without the
    // grass itself and its sign.
    std::vector<MapObjectBehaviour*> ZoneObjects() const;

    bool m_CanUnlock = false;
    // The press on the grass shows the zone's outline while it lasts.
    std::vector<engine::Subscription> m_Subscriptions;
};
