#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/core/Task.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"
#include "src/farm/map/MapObjectBehaviour.h"

// The grid component of every object on the sanctuary island: the farm's map
// object standing on the island's own tile grid. It takes its world position
// from the island's tiles, marks its footprint there with its map id, is
// registered with the island's object manager and drawn in the island's own
// order. Every island object is unmovable.
//
// A placed object is a root (the visual component's object) with this
// component's object below it, as on the farm.
class SanctuaryMapObjectBehaviour : public MapObjectBehaviour {
public:
    // What places an island object.
    struct Data {
        // 0 asks the island's registry for a new id.
        std::uint64_t map_id = 0;
        std::string name_id;
        int x = 0;
        int y = 0;
        bool r = false;
        // The bottom indexes.
        engine::Vector2Int pos{0, 0};

        Data() = default;
        // From a map object's node: "sname" (server form), "corner" (1 =
        // rotated), "x" and "y" (island tiles, 0 when missing).
        explicit Data(const engine::JSONNode& node);
    };

    // The wild animals' shadow parameters ("shadows"."wildanimals" of the
    // game settings).
    struct SanctuaryMapObjectShadows {
        std::vector<MapObjectShadowParam> wildanimals;
        // The first record of each client name id.
        std::unordered_map<std::string, MapObjectShadowParam> wildAnimalDict;

        // From the settings' "shadows" node; an empty record without it.
        static SanctuaryMapObjectShadows From(const engine::JSONNode& shadows);
    };

    // A new island object of the name id's category, built from the
    // category's template in the island's bundle under the island manager's
    // parents; null when there is no manager or no template. Not registered
    // or placed yet.
    static engine::Task<engine::Ref<SanctuaryMapObjectBehaviour>> Instantiate(std::string name_id);

    // Registers under the record's map id and puts the object at its bottom
    // indexes.
    void data(const Data& record);
    // A walker's placing: the object gets its id, name id and start tile
    // (and its footprint, unless the record leaves it 0 by 0).
    void PlaceWalker(std::uint64_t map_id, const std::string& name_id, engine::Vector2Int start,
                     engine::Vector2Int footprint);

    engine::Vector2Int bottomIndexes() const { return m_BottomIndexes; }
    // Moves the object: the old footprint is unmarked, the object goes to
    // its anchor tile, the new footprint is marked and the island re-sorted.
    void bottomIndexes(engine::Vector2Int value);
    // The tile whose world position the object is drawn at: the bottom, or
    // the footprint's left corner for a picture anchored there.
    engine::Vector2Int anchorIndexes() const;

    // The top tile's centre relative to the bottom tile's on the island's
    // grid, where X runs up to the left (the farm's runs up to the right);
    // the footprint's middle, where pictures and shadows go, follows it.
    engine::Vector2 localTop() const override;

    void MarkSanctuaryMapId();
    void UnmarkSanctuaryMapId();

    void SetShadows() override;
    // A shadow picture by name: where the farm keeps its shadows, else the
    // island bundle, which holds the keeper's and the animals' own.
    static std::shared_ptr<const engine::Sprite> LoadShadow(const std::string& name_id);
    void UpdateShadowScale() override;
    // Frees the footprint (and a walker's target), leaves the registry,
    // raises OnRemove and destroys the whole object.
    void Remove() override;

    void Awake() override;

    // The size the footprint was last marked with.
    engine::Vector2Int prevSize{1, 1};
    // Set in the template: the picture's anchor is the footprint's left corner.
    bool isSpriteAtLeftIndexes = false;

private:
    engine::Subscription m_ColliderResetSubscription;
    // The shadow shows the shared default picture, not the object's own.
    bool m_ShowsDefaultShadow = false;
};
