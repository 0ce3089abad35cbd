#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/data/JSONNode.h"

#include "src/net/local/LocalDictionary.h"

// The local copy of the player's storage counts: what the handlers answer
// from, refilled by every server answer that speaks of the storage. A count
// taken from a newer server snapshot is never overwritten by an older one.
class LocalPlayerInventory {
public:
    LocalPlayerInventory() = default;

    // Adds count (may be negative) to an item; the count held afterwards, 0
    // without an id. A take larger than the count held leaves it unchanged.
    int change(const std::string& id, int count);
    // The count held, 0 for an unknown item.
    int getCount(const std::string& id) const;
    // The count the local copy holds of an item, none while the copy lacks it.
    static std::optional<int> ItemCount(const std::string& id);
    void ResetChangedItems() { changed_items.clear(); }

    // A full snapshot (item id to count) taken by the server at startMs.
    void updateData(const engine::JSONNode& data, std::int64_t startMs);
    // Some counts of a snapshot taken at startMs; a none node does nothing.
    void updateDataSingle(const engine::JSONNode& data, std::int64_t startMs);
    // Replaces every "last added" time by the server's list (item id to seconds).
    void UpdateAddedTimes(const engine::JSONNode& data);
    // Stamps every key of data with the server time now.
    void UpdateAddedTime(const engine::JSONNode& data);
    // Stamps the keys of data whose new count is not below the count held.
    void CheckAddedTime(const engine::JSONNode& data);

    // Count held per item id.
    LocalDictionary<int> items;
    // Net change per item since the current routing started.
    LocalDictionary<int> changed_items;
    // When each item was last added, server seconds.
    LocalDictionary<int> item_times;
    // A full snapshot has been applied.
    bool inited = false;
    // Snapshot time of the last full snapshot, milliseconds.
    std::int64_t lastStartMS = 0;
    // Per item, the snapshot time its count was last taken from.
    LocalDictionary<std::int64_t> itemChangeTimes;

private:
    // Takes one count of a snapshot, keeping a count taken from newer data.
    void TakeSnapshotCount(const std::string& key, int value, int old, std::int64_t startMs);
};
