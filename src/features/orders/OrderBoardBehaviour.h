#pragma once

#include <functional>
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
        int progressId = -1;
    };
    static State state;

public:
    // Material ids dropped by order deliveries and speed-ups, or none; the
    // order reward request sends them and clears them.
    static inline std::optional<std::vector<std::string>>& dropMaterialList = state.dropMaterialList;

    // The order whose delivery is in flight; -1 for none.
    static inline int& progressId = state.progressId;

    static void ResetStaticParams() { state = State{}; }

    // The board's orders from an "Orderdesk/list" answer.
    static void OnLoadData(const engine::JSONNode& answer);
    // Redraws the orders on the board.
    static void UpdateOrdersSprites();

    static void InitStaticParams(const engine::JSONNode& config);
    static void LoadData(int level);
    static bool dataSet();
    static void InitByStaticParams();
    // Collects the bonus of the delivered order (one request at a time).
    static void CompleteOrder(std::function<void()> callback);
};
inline OrderBoardBehaviour::State OrderBoardBehaviour::state;
