/*
 * Shows, hides and moves the sign's shield through OutmapNoticeShield. All three operations are
 * handed shieldObject, the same reference isShieldShown reads to tell whether a shield shows.
 */
#include "src/outmap/OutmapAchievementsBehaviour.h"

#include "src/outmap/OutmapNoticeShield.h"

void OutmapAchievementsBehaviour::SetShield(bool active) {
    if (active) {
        OutmapNoticeShield::Create(baseMapObjectBehaviour.Get(), shieldPrefab, shieldPosition, shieldObject,
                                   "achievements sign");
    } else {
        OutmapNoticeShield::Remove(shieldObject);
    }
}

void OutmapAchievementsBehaviour::UpdateShieldPosition(float x, float y, float z) {
    OutmapNoticeShield::Move(shieldObject, shieldPosition, engine::Vector3{x, y, z});
}
