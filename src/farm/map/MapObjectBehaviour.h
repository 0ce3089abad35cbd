#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"

class BaseMapObjectBehaviour;

// The grid component every placed farm object carries beside its base
// component: where the object stands (bottom corner, footprint, turn) and how
// it leaves the map. The object's root is the object of its base component.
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

    static void InitStaticParams(const engine::JSONNode& settings);

    // The configuration's shadow record.
    struct Shadows {
        // Gives each entry its client id and indexes the entries by it.
        static void Reparse(const engine::JSONNode& shadows);
    };

    engine::Ref<BaseMapObjectBehaviour> baseMapObjectBehaviour;

    // The current record: map id and name id of the base component, bottom
    // corner and turn.
    Data data() const;

    engine::Vector2Int bottomIndexes() const { return m_BottomIndexes; }
    engine::Vector2Int size() const { return m_Size; }
    void size(engine::Vector2Int value) { m_Size = value; }
    bool isRotated() const { return m_IsRotated; }
    // The object is being moved.
    bool Moving() const { return m_Moving; }

    bool isUnmovable = false;
    bool ignoreSorting = false;
    bool inRemove = false;

    // Raised by Remove before the root is destroyed.
    std::function<void()> OnRemove;

    // Takes the object off the map: leaves the registry (its map id reads 0
    // afterwards), raises OnRemove and destroys the root.
    virtual void Remove();

protected:
    engine::Vector2Int m_BottomIndexes{0, 0};
    engine::Vector2Int m_Size{1, 1};
    bool m_IsRotated = false;
    bool m_Moving = false;
};
