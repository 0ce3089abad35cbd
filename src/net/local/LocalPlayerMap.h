#pragma once

#include <optional>
#include <string>

// The local copy of the map (local answer server); answers neutrally until built.
class LocalPlayerMap {
public:
    // Adds or replaces an entry.
    static void addItem(const std::string& id, const std::string& sname);
    // Removes the entry when present.
    static void removeMapItem(const std::string& id);
    // The name id of an entry, none when absent.
    static std::optional<std::string> ItemSname(const std::string& id);
    // How many entries carry that server name id, dead trees left out when asked.
    static int countSameItems(const std::string& sname, bool skipDeadTrees);
};
