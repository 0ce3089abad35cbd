#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"

// The order board (orders); only the dropped materials the requests keep
// exist until built.
class OrderBoardBehaviour {
private:
    // The class-level state, as a fresh process has it; ResetStaticParams replaces it whole.
    struct State {
        std::optional<std::vector<std::string>> dropMaterialList;
    };
    static State state;

public:
    // Material ids dropped by order deliveries and speed-ups, or none; the
    // order reward request sends them and clears them.
    static inline std::optional<std::vector<std::string>>& dropMaterialList = state.dropMaterialList;

    static void ResetStaticParams() { state = State{}; }

    static void InitStaticParams(const engine::JSONNode& config);
    static void LoadData(int level);
    static bool dataSet();
    static void InitByStaticParams();
};
inline OrderBoardBehaviour::State OrderBoardBehaviour::state;
