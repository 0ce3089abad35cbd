#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/farm/production/ProductBehaviour.h"

// One queued product as the map keeps it.
class ProductBehaviour::Data {
public:
    Data() = default;
    Data(std::string name_id_, double ts_, int slot_ = 0) : name_id(std::move(name_id_)), ts(ts_), slot(slot_) {}

    std::string name_id;
    double ts = 0;  // server seconds, when it is or was ready
    int slot = 0;   // from 1; 0 = take the smallest free one

    // The map's "queue" object {"q1": {"sname", "ts"}, ...}: members without a
    // ready time, of recipes the catalogue lacks or hides, or whose key is not
    // "q" and a whole number are passed over.
    static std::vector<Data> ParserList(const engine::JSONNode& jsonNode);
    // The slot number a queue key names ("q10" is 10); nothing for any other key.
    static std::optional<int> SlotOfKey(std::string_view key);
    // No building has this many slots; a larger key is a corrupt record.
    static constexpr int kMaxSlotNumber = 64;
};
