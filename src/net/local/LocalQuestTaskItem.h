#pragma once

#include <string>
#include <utility>

// One task of a mirrored quest: what it waits for (a target and an event
// kind), its goal and how far the player is.
struct LocalQuestTaskItem {
    LocalQuestTaskItem() = default;
    LocalQuestTaskItem(std::string _name, std::string _hint, std::string _attached_to, std::string _attach_event,
                       int _count, std::string _cost, int _sort, std::string _quest_id, std::string _id, int _progress)
        : name(std::move(_name)),
          hint(std::move(_hint)),
          attached_to(std::move(_attached_to)),
          attach_event(std::move(_attach_event)),
          count(_count),
          cost(std::move(_cost)),
          sort(_sort),
          quest_id(std::move(_quest_id)),
          id(std::move(_id)),
          progress(_progress) {}

    void changeProgress(int value) { progress = value; }
    bool IsComplete() const { return progress >= count; }

    std::string name;
    std::string hint;
    // A name id ("agro_wheat") or a group of them ("group_agro").
    std::string attached_to;
    // The event kind that advances the task ("plant", "collect", "have_on_map", ...).
    std::string attach_event;
    // The goal.
    int count = 0;
    std::string cost = "0";
    int sort = 1;
    std::string quest_id;
    std::string id;
    int progress = 0;
};
