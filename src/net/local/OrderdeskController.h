#pragma once

#include <map>
#include <string>

#include "engine/data/JSONNode.h"

// The local answers of the order board, in the server's answer shape.
// Without "slot_id" a handler answers an empty object and changes nothing.
// Where the copy cannot tell what the server will do (a slot it does not
// hold, an order not in a state the action needs) a handler answers none and
// changes nothing: the request is then answered by the server alone. A pool
// that has run dry gives no next order: the slot is left empty in the copy
// and the request is the server's to answer.
class OrderdeskController {
public:
    // Pays the delivered order's bonus and the materials the truck brought
    // ("bdrop"); the slot gets the pool's next order at once.
    static engine::JSONNode get_bonus(const std::map<std::string, std::string>& params);
    // Delivers the order, buying what the storage lacks for rubies.
    static engine::JSONNode buy_and_complete(const std::map<std::string, std::string>& params);
    // Delivers the order from the storage.
    static engine::JSONNode complete(const std::map<std::string, std::string>& params);
    // Drops the order; the slot's next one waits ten minutes.
    static engine::JSONNode cancel(const std::map<std::string, std::string>& params);
    // Ends a waiting order's wait for rubies.
    static engine::JSONNode speedup(const std::map<std::string, std::string>& params);

    // Seconds the next order waits after a cancel.
    static constexpr int kCancelWait = 600;
};
