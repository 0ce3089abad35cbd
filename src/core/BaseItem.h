#pragma once

#include <map>
#include <string>
#include <string_view>

#include "src/core/MainManager.h"

// The display registry of item ids: one record per client name id with its
// server form. The icon texture, its waiting image elements and its download
// belong to the window system and are added to this record there.
class MainManager::BaseItem {
public:
    std::string name_id;
    std::string server_name_id;

    // Registers a record for a non-empty id not yet known.
    static void AddNewBaseItem(const Item& item);
    // The record of an id (converted to its client form), made when missing.
    static BaseItem& GetBaseItem(std::string_view name_id);
    static bool Contains(std::string_view client_name_id);
    static void ResetStaticParams();

private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::map<std::string, BaseItem, std::less<>> itemDictionary;
    };
    static State state;
    static inline std::map<std::string, BaseItem, std::less<>>& itemDictionary = state.itemDictionary;
};
