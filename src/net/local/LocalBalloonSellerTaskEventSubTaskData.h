#pragma once

#include <string>

#include "engine/data/JSONNode.h"

// One item a balloon seller task asks for, and how much of it was delivered.
class LocalBalloonSellerTaskEventSubTaskData {
public:
    LocalBalloonSellerTaskEventSubTaskData() = default;
    // {"sname", "value", "progress"}
    explicit LocalBalloonSellerTaskEventSubTaskData(const engine::JSONNode& json);

    // A delivery of the item asked for counts in full, past the amount too;
    // an item without a name never advances.
    void ChangeTaskProgress(const std::string& sname, int count);
    engine::JSONNode ToJSON() const;

    std::string name;
    int count = 0;
    int progress = 0;
};
