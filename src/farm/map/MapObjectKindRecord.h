#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "src/farm/map/MapObjectBehaviour.h"

// How a kind component (field, tree, animal, building, decoration...) takes
// its map record: it keeps the record and hands the record's tile to the grid
// component beside it, which registers and places the object. The kept tile
// is read back afterwards, so it holds the spot the object really took.
class MapObjectKindRecord {
public:
    // A fresh record for a new object when isInit is empty (a taken spot is
    // replaced by a free one); otherwise re-applied to a placed object.
    template <typename Record>
    static void Apply(engine::Component& kind, Record& kept, const Record& record, std::optional<bool> isInit) {
        kept = record;
        MapObjectBehaviour* mapObject = kind.gameObject().GetComponent<MapObjectBehaviour>();
        if (mapObject == nullptr) {
            mapObject = kind.gameObject().GetComponentInParent<MapObjectBehaviour>();
        }
        if (mapObject == nullptr) {
            return;
        }
        if (isInit) {
            mapObject->SetData(record.tile, *isInit);
        } else {
            mapObject->data(record.tile);
        }
        kept.tile = mapObject->data();
    }
};
