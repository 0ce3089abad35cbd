#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

// One tile of a map grid. Plain data owned by the grid's map; occupants are
// held by map id and resolved through the map object registry when a query
// needs their tags or name ids, so an id whose object is gone is skipped.
class TileEntity {
public:
    static constexpr std::uint64_t DECORATION_TILE_EMPTY_ID = 0;

    TileEntity() = default;
    TileEntity(engine::Vector3 position_, engine::Vector2Int indexes_, bool isBorder_)
        : position(position_), indexes(indexes_), isBorder(isBorder_) {}
    virtual ~TileEntity() = default;

    engine::Vector3 position;
    engine::Vector2Int indexes;
    // Occupants in the order they were marked, each once.
    std::vector<std::uint64_t> m_MapIds;
    std::uint64_t decorationTileID = DECORATION_TILE_EMPTY_ID;
    // Outside the playable area when the tile was made; never recomputed.
    bool isBorder = false;

    bool IsEmpty() const { return m_MapIds.empty(); }
    int MapObjectsCount() const { return static_cast<int>(m_MapIds.size()); }
    bool hasDecorationTile() const { return decorationTileID != DECORATION_TILE_EMPTY_ID; }

    void AddMapId(std::uint64_t id);
    void RemoveMapId(std::uint64_t id);
    void ClearMapIds() { m_MapIds.clear(); }
    void ClearDecorationTileID() { decorationTileID = DECORATION_TILE_EMPTY_ID; }

    bool HasMapId(std::uint64_t id) const;
    // Some occupant of this tile also stands on `other`.
    bool HasMapId(const TileEntity& other) const;
    // The same, leaving `ignoredMapId` out.
    bool HasMapId(const TileEntity& other, std::uint64_t ignoredMapId) const;

    // Resolved occupants whose root carries one of the tags, each counted once.
    int GetTagsCount(std::initializer_list<std::string_view> tags) const;
    bool HasTags(std::initializer_list<std::string_view> tags) const { return GetTagsCount(tags) > 0; }
    // Resolved occupants with that name id. A placed object's root is named
    // after its name id, so the root's name is the name id.
    int GetNameIdCount(std::string_view name_id) const;
    bool HasNameId(std::string_view name_id) const { return GetNameIdCount(name_id) > 0; }
    // The same; with ignoreMoving an object being carried does not count.
    int GetNameIdCount(std::string_view name_id, bool ignoreMoving) const;
    // No other resolved occupant is drawn above the object with that map id.
    bool IsHighestSortingOrder(std::uint64_t map_id) const;

    // The root of the first occupant, in marking order, that carries the tag; null when none.
    engine::GameObject* GetMapObject(std::string_view tag) const;
    template <typename T>
    T* GetMapObject(std::string_view tag) const {
        engine::GameObject* object = GetMapObject(tag);
        return object ? object->GetComponent<T>() : nullptr;
    }
};
