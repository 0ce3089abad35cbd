#pragma once

#include <string>
#include <utility>

// One reward item of a mirrored quest.
struct LocalQuestReward {
    LocalQuestReward() = default;
    LocalQuestReward(std::string _name, int _count) : name(std::move(_name)), count(_count) {}

    std::string name;
    int count = 0;
};
