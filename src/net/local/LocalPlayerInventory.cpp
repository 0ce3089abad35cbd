/*
 * Keeps item counts between server answers by applying local changes and merging snapshots by
 * their age. Both snapshot methods pass their counts through TakeSnapshotCount, which weighs the
 * snapshot's time against itemChangeTimes. Local changes do not touch those times, so they give
 * way to the next snapshot that is not older than the item's own.
 */
#include "src/net/local/LocalPlayerInventory.h"

#include <algorithm>
#include <set>

#include "src/core/TimeManager.h"
#include "src/net/local/LocalServer.h"
#include "src/services/JSONUtilities.h"

namespace {

int NowSeconds() { return static_cast<int>(TimeManager::currentTime()); }

}  // namespace

int LocalPlayerInventory::change(const std::string& id, int count) {
    if (id.empty()) {
        return 0;
    }
    // Only gains raise the event; takes pass without one.
    if (count > 0) {
        LocalServer::addEvent(id, "addToSklad", count);
    }
    changed_items[id] += count;
    if (int* held = items.Find(id)) {
        if (*held + count >= 0) {
            *held += count;
        }
        return *held;
    }
    items.Set(id, count);
    return count;
}

int LocalPlayerInventory::getCount(const std::string& id) const { return items.ValueOr(id, 0); }

std::optional<int> LocalPlayerInventory::ItemCount(const std::string& id) {
    if (!LocalServer::inventory) {
        return std::nullopt;
    }
    if (const int* held = LocalServer::inventory->items.Find(id)) {
        return *held;
    }
    return std::nullopt;
}

// With 5 held from time 5000, a snapshot of 4000 saying 3 keeps the 5, while one of 5000 or later
// sets 3. An item without its own time is judged by lastStartMS.
void LocalPlayerInventory::TakeSnapshotCount(const std::string& key, int value, int old, std::int64_t startMs) {
    const std::int64_t changed = itemChangeTimes.ValueOr(key, lastStartMS);
    if (value == old) {
        items.Set(key, value);
        // An older snapshot that agrees on the count must not set the time back, hence the
        // maximum.
        itemChangeTimes.Set(key, std::max(changed, startMs));
    } else if (changed > startMs) {
        // The count came from newer data than this snapshot.
        items.Set(key, old);
    } else {
        items.Set(key, value);
        itemChangeTimes.Set(key, startMs);
    }
}

void LocalPlayerInventory::updateData(const engine::JSONNode& data, std::int64_t startMs) {
    // The old counts are still needed for the comparison after items is cleared to drop what the
    // snapshot lacks.
    const LocalDictionary<int> previous = items;
    items.clear();
    for (const auto& [key, node] : data.Children()) {
        if (items.Contains(key)) {
            continue;
        }
        TakeSnapshotCount(key, JSONUtilities::GetIntFromJson(data, key, 0), previous.ValueOr(key, 0), startMs);
    }
    // Moved only after the loop, which uses the previous value as the fallback time.
    lastStartMS = startMs;
    inited = true;
}

void LocalPlayerInventory::updateDataSingle(const engine::JSONNode& data, std::int64_t startMs) {
    if (!data.Exists() || data.IsNull()) {
        return;
    }
    std::set<std::string> seen;
    for (const auto& [key, node] : data.Children()) {
        if (!seen.insert(key).second) {
            continue;
        }
        TakeSnapshotCount(key, JSONUtilities::GetIntFromJson(data, key, 0), getCount(key), startMs);
    }
}

void LocalPlayerInventory::UpdateAddedTimes(const engine::JSONNode& data) {
    item_times.clear();
    for (const auto& [key, node] : data.Children()) {
        if (!item_times.Contains(key)) {
            item_times.Set(key, JSONUtilities::GetIntFromJson(data, key, 0));
        }
    }
}

void LocalPlayerInventory::UpdateAddedTime(const engine::JSONNode& data) {
    const int now = NowSeconds();
    for (const std::string& key : data.Keys()) {
        item_times.Set(key, now);
    }
}

// Meaningful only before the new counts are applied, as it compares with those held: with 4 held,
// a new 4 is stamped and a 3 is not.
void LocalPlayerInventory::CheckAddedTime(const engine::JSONNode& data) {
    const int now = NowSeconds();
    for (const auto& [key, node] : data.Children()) {
        if (JSONUtilities::GetIntFromJson(data, key, 0) >= getCount(key)) {
            item_times.Set(key, now);
        }
    }
}
