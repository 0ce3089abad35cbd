#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/Item.h"
#include "src/events/competitions/BalloonSellerEventSubTask.h"

// One task of the balloon seller's pack: the goods it asks for and the
// points it pays once claimed.
class BalloonSellerEventTask {
public:
    explicit BalloonSellerEventTask(const engine::JSONNode& jsonNode);

    void UpdateParams(const engine::JSONNode& jsonNode);
    void UpdateProgressParams(const engine::JSONNode& jsonNode);
    // Every subtask reached and not claimed yet.
    bool CanBeRewarded() const;
    // Sends the claim; the window credits the points.
    void ClaimReward();
    void OnGetResponseTaskReward(const engine::JSONNode& answer);
    void OnErrorResponseTaskReward(const engine::JSONNode& answer);

    std::string id;
    int rewardPoints = 0;
    // "material_balloon_seller_point" with rewardPoints as its count.
    std::optional<MainManager::Item> rewardItem;
    std::vector<BalloonSellerEventSubTask> subtaskList;
    bool isRewarded = false;
};
