#pragma once

#include "engine/data/JSONNode.h"

// The local answer server's copy of the order board (local answers); answers
// neutrally until built.
class LocalOrderDesk {
public:
    // Replaces the copy with an "orderdesk" node of the server.
    static void orderDeskDataUpdate(const engine::JSONNode& orderDesk);
};
