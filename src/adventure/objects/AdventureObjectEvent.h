#pragma once

#include <string>

namespace Adventures {

// What an object fires at the rest of the map when it changes state: a kind
// of happening ("found", "repair", ...), what it concerns, and a count.
struct AdventureObjectEvent {
    static constexpr const char* TYPE_START_ADVENTURE = "start";
    static constexpr const char* TYPE_OBJECT_FOUND = "found";
    static constexpr const char* TYPE_OBJECT_OPEN = "open";
    static constexpr const char* TYPE_COLLECT = "collect";
    static constexpr const char* TYPE_PRODUCE = "produce";
    static constexpr const char* TYPE_OBJECT_REPAIR = "repair";
    static constexpr const char* TYPE_OBJECT_REMOVE = "remove";
    static constexpr const char* TYPE_OBJECT_TREAT = "treat";
    static constexpr const char* TYPE_OBJECT_REPAIR_1 = "repair_stage1";
    static constexpr const char* TYPE_OBJECT_REPAIR_2 = "repair_stage2";
    static constexpr const char* TYPE_OBJECT_REPAIR_3 = "repair_stage3";
    // The object releases the fog sectors and blockers that wait for it.
    static constexpr const char* TYPE_CLEAR_SECTOR = "clear_sector";
    // Makes a waiting trigger object change state; kept out of the group index.
    static constexpr const char* TYPE_CHANGE_STATE_TRIGGER = "change_state_trigger";

    std::string type;
    std::string target;
    int amount = 0;

    AdventureObjectEvent() = default;
    AdventureObjectEvent(std::string type, std::string target, int amount)
        : type(std::move(type)), target(std::move(target)), amount(amount) {}
    friend bool operator==(const AdventureObjectEvent&, const AdventureObjectEvent&) = default;
};

}  // namespace Adventures
