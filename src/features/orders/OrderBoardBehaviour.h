#pragma once

#include "engine/data/JSONNode.h"

// The order board (orders); answers neutrally until that subsystem is built.
class OrderBoardBehaviour {
public:
    static void InitStaticParams(const engine::JSONNode& config);
    static void LoadData(int level);
    static bool dataSet();
    static void InitByStaticParams();
};
