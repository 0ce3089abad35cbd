#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"

// A land zone of the farm. So far only the zone geometry and the zone records
// the catalogue keeps exist; the farm map subsystem builds the grass patches
// on this class.
class GrassBehaviour : public engine::Component {
public:
    // The zone's highlight while a dialog or the unlock window is about it.
    void ActivateSelection();
    void DeactivateSelection();

    // Reached before the subsystem is built; neutral answers until then.
    struct SignCoords {
        static void ParseArray(const engine::JSONNode& zoneSigns);
    };
    static void InitCatalogueGeometry();
    static void SetShoreZoneLists(const engine::JSONNode& firstRowRightShoreZones, const engine::JSONNode& zoneToIsland);
    static void ParseZoneRects(const engine::JSONNode& zoneRects, const engine::JSONNode& zoneNeighbors);

    // One land zone's rectangle, in zone-number order.
    struct GrassCoords {
        engine::Vector2Int pos;   // corner in server coordinates
        engine::Vector2Int size;  // footprint in client tile order
        std::vector<int> neighborList;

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

    // A zone that has an unlock quest.
    struct Info {
        std::string server_id;
        int territory_id = 0;
        std::string title;

        // One record per entry of the quest list whose "hero" is "territory".
        static std::vector<Info> ParseArray(const engine::JSONNode& jsonNode);
    };

    // Zones open from the start.
    static const std::vector<int> DEFAULT_IDS;

    static void ResetStaticParams();
};
