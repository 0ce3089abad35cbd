#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"

// The season events (season events); answers neutrally until that subsystem is built.
class SeasonEventManager {
public:
    static void InitConfig(const engine::JSONNode& config);
    static void InitEventsData(const engine::JSONNode& answer);
    static void InitEvents();
    static void InitStaticIndexes();
    static std::optional<std::vector<std::string>> EventType2RecipeList();
    // Whether a running event shows a recipe the catalogue hides.
    static bool IsRecipeVisible(const std::string& name_id);
    static void ResetStaticParams();

private:
    struct State {
        std::string eventId;
        int lastCheckedLevel = 0;
        bool canHideIcons = false;
    };
    static State state;

public:
    // The running season event's id.
    static inline std::string& eventId = state.eventId;
    // The player's level at the last season-event check after a level-up.
    static inline int& lastCheckedLevel = state.lastCheckedLevel;
    // True while a season-event tutorial is pending: the icons wait for it.
    static inline bool& canHideIcons = state.canHideIcons;
    // The crops the running second season event offers in the shop; none
    // while that event is not running.
    static std::optional<std::vector<std::string>> EventType2AgroList();
};
inline SeasonEventManager::State SeasonEventManager::state;
