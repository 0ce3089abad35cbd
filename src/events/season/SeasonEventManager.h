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
    // The crops the running second season event offers in the shop; none
    // while that event is not running.
    static std::optional<std::vector<std::string>> EventType2AgroList();
};
