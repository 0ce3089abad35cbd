#pragma once

#include <memory>
#include <string>

#include "src/events/competitions/PostmanBehaviour.h"
#include "src/events/competitions/PostmanTaskItem.h"

// One day of the postman contest: the day's material and when the day ends.
class PostmanBehaviour::EventTaskItem {
public:
    EventTaskItem() = default;
    // day: from 1; time: the day's end, Unix seconds.
    EventTaskItem(std::shared_ptr<const TaskItem> item, int day, double time);

    std::shared_ptr<const TaskItem> taskItem;
    std::string sname;
    std::string iconSname;
    std::string snameType;
    int dayIndex = 0;
    double endTime = 0;
    int points = 0;
};
