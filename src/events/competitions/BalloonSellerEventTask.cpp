#include "src/events/competitions/BalloonSellerEventTask.h"

#include "engine/core/Log.h"
#include "src/events/competitions/BalloonSellerBehaviour.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/UIManager.h"

namespace {

// The task of that id in the seller's current pack, found when the answer
// comes: the pack may have been replaced while the claim travelled.
BalloonSellerEventTask* TaskOfId(const std::string& id) {
    const auto& record = BalloonSellerBehaviour::m_CompetitionData;
    BalloonSellerEventTaskPack* pack = record ? record->GetCurrentTaskPack() : nullptr;
    if (pack == nullptr) {
        return nullptr;
    }
    for (BalloonSellerEventTask& task : pack->taskList) {
        if (task.id == id) {
            return &task;
        }
    }
    return nullptr;
}


// The window credited the points when the claim left; the server kept
// them, so the holdings are read again rather than keeping a credit it
// never paid. The server was reached and said no: that is no lost
// connection, so the read goes on quietly, as after a refused pack refresh.
void ResyncAfterRefusedClaim() {
    if (UIManager* ui = UIManager::Singleton()) {
        ui->StartHiddenSync();
    }
}

}  // namespace

BalloonSellerEventTask::BalloonSellerEventTask(const engine::JSONNode& jsonNode) { UpdateParams(jsonNode); }

void BalloonSellerEventTask::UpdateParams(const engine::JSONNode& jsonNode) {
    if (jsonNode.IsNull()) {
        return;
    }
    id = jsonNode["id"].Value();
    if (jsonNode.HasKey("points")) {
        rewardPoints = jsonNode["points"].AsInt();
    }
    if (rewardItem) {
        rewardItem->SetAmount(rewardPoints);
    } else {
        rewardItem.emplace(CompetitionData::BALLOON_SELLER_POINT, rewardPoints);
    }
    const engine::JSONNode items = jsonNode["items"];
    if (items.IsArray()) {
        const std::size_t count = items.Count();
        for (std::size_t i = 0; i < count; ++i) {
            if (i < subtaskList.size()) {
                subtaskList[i].UpdateParams(items[i]);
            } else {
                subtaskList.emplace_back(items[i]);
            }
        }
    }
    UpdateProgressParams(jsonNode);
}

void BalloonSellerEventTask::UpdateProgressParams(const engine::JSONNode& jsonNode) {
    isRewarded = jsonNode["completed"].AsInt() > 0;
}

bool BalloonSellerEventTask::CanBeRewarded() const {
    if (isRewarded) {
        return false;
    }
    std::size_t reached = 0;
    for (const BalloonSellerEventSubTask& subtask : subtaskList) {
        if (subtask.item && subtask.progress >= subtask.item->amount()) {
            ++reached;
        }
    }
    return reached > 0 && reached >= subtaskList.size();
}

void BalloonSellerEventTask::ClaimReward() {
    const auto& record = BalloonSellerBehaviour::m_CompetitionData;
    if (!record) {
        engine::Log::Warning("BalloonSellerEventTask: a claim without the event's record is not sent");
        return;
    }
    const std::string taskId = id;
    WWWManager::Singleton().BalloonSellerTaskEvent_ClaimTaskReward(
        [taskId](const engine::JSONNode& answer) {
            if (BalloonSellerEventTask* task = TaskOfId(taskId)) {
                task->OnGetResponseTaskReward(answer);
            }
        },
        [taskId](const engine::JSONNode& answer) {
            if (BalloonSellerEventTask* task = TaskOfId(taskId)) {
                task->OnErrorResponseTaskReward(answer);
            } else {
                // The pack was replaced while the claim travelled: there is no
                // task to reopen, but the credit still has to go.
                ResyncAfterRefusedClaim();
            }
        },
        id, *record);
}

void BalloonSellerEventTask::OnGetResponseTaskReward(const engine::JSONNode& /*answer*/) { isRewarded = true; }

void BalloonSellerEventTask::OnErrorResponseTaskReward(const engine::JSONNode& /*answer*/) {
    isRewarded = false;
    ResyncAfterRefusedClaim();
}
