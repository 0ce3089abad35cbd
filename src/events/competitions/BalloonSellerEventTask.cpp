#include "src/events/competitions/BalloonSellerEventTask.h"

#include "src/core/NotInClient.h"

BalloonSellerEventTask::BalloonSellerEventTask(const engine::JSONNode& jsonNode) { UpdateParams(jsonNode); }

void BalloonSellerEventTask::UpdateParams(const engine::JSONNode&) {}
void BalloonSellerEventTask::UpdateProgressParams(const engine::JSONNode&) {}
bool BalloonSellerEventTask::CanBeRewarded() const { return false; }
void BalloonSellerEventTask::ClaimReward() { NotInClient::Reached("BalloonSellerEventTask::ClaimReward"); }
void BalloonSellerEventTask::OnGetResponseTaskReward(const engine::JSONNode&) { isRewarded = true; }
void BalloonSellerEventTask::OnErrorResponseTaskReward(const engine::JSONNode&) { isRewarded = false; }
