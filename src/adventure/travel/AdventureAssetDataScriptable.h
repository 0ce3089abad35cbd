#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/math/Vector.h"
#include "src/services/Bundle.h"

// The adventure's description of its art: which atlas holds the sprite of a
// map object or a ground tile, under which sprite name, with which hit
// outlines and marker points, and which sounds the adventure plays. Stored
// in the adventure bundles (and optionally the built-in resources) as a data
// asset of this type; the bundle loader merges every one of them into the
// locator's dictionaries (Adventures::AdventureBundleManager).
//
// In the file the atlases and the sounds are named by inner paths of the
// same source (the bundle that holds the record, or the built-in resources):
//   {"data_type": "AdventureAssetDataScriptable",
//    "assetData":  [{"id", "atlas_name", "name", "tags": [..], "collider": [[[x, y], ..]], "extraPoints": [[x, y]]}],
//    "atlasData":  [{"id", "atlas": "<inner path of an atlas picture>"}],
//    "tilesData":  [{"id", "atlas_name", "name", "tileType": n, "tilePosition": n}],
//    "productionAnimationPrefabsData": [{"id", "state", "prefab_name"}],
//    "audioData":  ["<inner path of a sound>", ..]}
// Those paths are looked up in the source's manifest only, after a check
// that they stay inside its folder; one that does not resolve leaves its
// entry null (an atlas) or absent (a sound).
class AdventureAssetDataScriptable {
public:
    static constexpr std::string_view kDataType = "AdventureAssetDataScriptable";

    enum class TileType : std::int32_t {
        Water = 0,
        Grass = 1,
        High = 2,
        SandWaterGrass = 3,
        SandWaterGrassInner = 4,
        WaterCoast = 5,
        WaterInnerCoast = 6,
        RiverCoast = 7,
        RiverInnerCoast = 8,
        RiverWater = 9,
        RiverWaterCoast = 10,
        RiverWaterMouth = 11,
        RiverWaterCorner = 12,
        EdgeGrass = 13,
        SlopeGrass = 14,
        EdgeWater = 15,
        EdgeCoast = 16,
        EdgeSand = 17,
        Grass2 = 18,
        Grass2SlopeGrass = 19,
        Grass2EdgeSand = 20,
        Grass2EdgeCoast = 21,
        Grass2EdgeWater = 22,
        GrassSlopeGrass2 = 23,
        GrassEdgeSandInnerRight = 24,
        GrassEdgeSandInnerLeft = 25,
        GrassEdgeCoastInnerRight = 26,
        GrassEdgeCoastInnerLeft = 27,
        Grass2EdgeSandInnerRight = 28,
        Grass2EdgeSandInnerLeft = 29,
        Grass2EdgeCoastInnerRight = 30,
        Grass2EdgeCoastInnerLeft = 31,
    };

    // Which corner, edge or centre piece of its tile set a tile sprite is.
    enum class TilePosition : std::int32_t {
        BottomLeft = 0,
        Bottom = 1,
        BottomRight = 2,
        Left = 3,
        Center = 4,
        Right = 5,
        TopLeft = 6,
        Top = 7,
        TopRight = 8,
    };

    // One polygon outline of an object's hit shape.
    class ColliderData {
    public:
        std::vector<engine::Vector2> points;
    };

    // The sprite of a map object state, by the sprite name the state uses.
    class AssetData {
    public:
        std::string id;
        std::string atlas_name;
        std::string name;
        // Parallel to extraPoints: the point at a tag's index belongs to it
        // ("show_arrow_margin", "shield_margin").
        std::vector<std::string> tags;
        std::vector<ColliderData> collider;
        std::vector<engine::Vector2> extraPoints;
    };

    class AtlasData {
    public:
        std::string id;
        // Null when the record's atlas path found no atlas in its source.
        std::shared_ptr<const engine::SpriteAtlas> atlas;
    };

    // The sprite of a ground tile, by the tile name the map's ground uses.
    class TilesData {
    public:
        std::string id;
        std::string atlas_name;
        std::string name;
        TileType tileType = TileType::Water;
        TilePosition tilePosition = TilePosition::BottomLeft;
    };

    // Stored with the record, not read by the adventure mode.
    class ProductionAnimationPrefabData {
    public:
        std::string id;
        std::string state;
        std::string prefab_name;
    };

    std::vector<AssetData> assetData;
    std::vector<AtlasData> atlasData;
    std::vector<TilesData> tilesData;
    std::vector<ProductionAnimationPrefabData> productionAnimationPrefabsData;
    // A slot whose sound was not found stays null; the merge skips it.
    std::vector<std::shared_ptr<const engine::AudioClip>> audioData;

    // The record in a data asset of this type, its atlases and sounds found
    // in the bundle that holds it (null: the built-in resources); none for a
    // data asset of another type or one that is not a JSON object. Fields of
    // the wrong shape are left at their defaults, entries without an id are
    // skipped, and each such problem is logged once per record.
    static std::optional<AdventureAssetDataScriptable> Read(const engine::DataAsset& asset,
                                                             const MainManagerAssets::Bundle* source);
};
