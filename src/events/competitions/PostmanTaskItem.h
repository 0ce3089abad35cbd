#pragma once

#include <string>

#include "engine/data/JSONNode.h"
#include "src/events/competitions/PostmanBehaviour.h"

// One material of the postman contest's configuration and the points one
// collect of it pays on its day.
class PostmanBehaviour::TaskItem {
public:
    TaskItem() = default;
    // {"name": material name id, "points": integer}.
    explicit TaskItem(const engine::JSONNode& jsonNode);

    std::string sname;
    int points = 0;
    // The part of sname before its first "_": the material's category.
    std::string snameType;
};
