#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "src/net/local/LocalQuestReward.h"
#include "src/net/local/LocalQuestTaskItem.h"

// One mirrored quest. The record is copied on read, but its reward and task
// lists are shared by every copy: a task's progress is written into the list
// and every copy of the quest sees it.
struct LocalQuest {
    using Rewards = std::shared_ptr<std::vector<LocalQuestReward>>;
    using Tasks = std::shared_ptr<std::vector<LocalQuestTaskItem>>;

    LocalQuest() = default;
    LocalQuest(std::string _id, std::string _name, std::string _intro_text, Rewards _reward, Tasks _tasks)
        : id(std::move(_id)),
          name(std::move(_name)),
          intro_text(std::move(_intro_text)),
          reward(_reward ? std::move(_reward) : std::make_shared<std::vector<LocalQuestReward>>()),
          tasks(_tasks ? std::move(_tasks) : std::make_shared<std::vector<LocalQuestTaskItem>>()) {}

    std::string id;
    std::string name;
    std::string intro_text;
    std::string hide_quest;
    std::string need_level;
    std::string only_for_uid;
    std::string quest_timer;
    std::string hero;
    std::string parent_id;
    std::string fork;
    Rewards reward = std::make_shared<std::vector<LocalQuestReward>>();
    Tasks tasks = std::make_shared<std::vector<LocalQuestTaskItem>>();
};
