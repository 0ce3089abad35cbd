#pragma once

#include <map>
#include <string>

#include "engine/data/JSONNode.h"

// The local answers of the ship's orders. No route leads here: the requests
// always go to the server. A slot is named by its key ("slot_3").
class BoatController {
public:
    // Delivers a slot's goods from the storage and marks the slot delivered.
    static engine::JSONNode completesub(const std::map<std::string, std::string>& params);
    // The same, buying what the storage lacks for rubies.
    static engine::JSONNode buy_and_completesub(const std::map<std::string, std::string>& params);
    static engine::JSONNode completesubfriend(const std::map<std::string, std::string>& params);
    static engine::JSONNode sendthanks(const std::map<std::string, std::string>& params);
    static engine::JSONNode needfriendhelp(const std::map<std::string, std::string>& params);
    // Sends the ship: the next bonus's lures and pet tokens, the bonus
    // entry's experience.
    static engine::JSONNode completefull(const std::map<std::string, std::string>& params);
};
