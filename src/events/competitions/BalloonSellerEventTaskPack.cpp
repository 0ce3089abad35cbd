/*
 * Builds a pack through UpdateParams and tells whether its tasks are claimed.
 */
#include "src/events/competitions/BalloonSellerEventTaskPack.h"

BalloonSellerEventTaskPack::BalloonSellerEventTaskPack(const engine::JSONNode& jsonNode) { UpdateParams(jsonNode); }

void BalloonSellerEventTaskPack::UpdateParams(const engine::JSONNode&) {}
void BalloonSellerEventTaskPack::UpdateProgressParams(const engine::JSONNode&) {}
bool BalloonSellerEventTaskPack::IsAllTasksCompleted() const {
    // The first unclaimed task ends the scan: with flags true, false, true the third is not read.
    for (const BalloonSellerEventTask& task : taskList) {
        if (!task.isRewarded) {
            return false;
        }
    }
    return true;
}
