#pragma once

#include <optional>

#include "engine/data/JSONNode.h"

// The balloon seller's competition (event competitions); answers neutrally until that subsystem is built.
class BalloonSellerBehaviour {
public:
    static void InitConfig(const engine::JSONNode& settings);
    static std::optional<int> level();
    static void InitData(const engine::JSONNode& answer);
    static void InitByStaticParams();
    static bool IsActiveCompetition();
};
