/*
 * The constructor passes its node to UpdateParams, so making and refreshing a subtask share one
 * path.
 */
#include "src/events/competitions/BalloonSellerEventSubTask.h"

BalloonSellerEventSubTask::BalloonSellerEventSubTask(const engine::JSONNode& jsonNode) { UpdateParams(jsonNode); }

void BalloonSellerEventSubTask::UpdateParams(const engine::JSONNode&) {}
void BalloonSellerEventSubTask::UpdateProgressParams(const engine::JSONNode&) {}
