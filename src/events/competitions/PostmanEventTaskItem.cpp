/*
 * Copies a shared material's fields into one contest day; with a null item the names stay empty
 * and points stay 0.
 */
#include "src/events/competitions/PostmanEventTaskItem.h"

#include <utility>

PostmanBehaviour::EventTaskItem::EventTaskItem(std::shared_ptr<const TaskItem> item, int day, double time)
    : taskItem(std::move(item)), dayIndex(day), endTime(time) {
    if (taskItem) {
        sname = taskItem->sname;
        iconSname = sname;
        snameType = taskItem->snameType;
        points = taskItem->points;
    }
}
