/*
 * Marks a growing thing ripe and compares its starting level with the player's present one.
 */
#include "src/farm/production/GrowingBehaviour.h"

#include "src/core/TimeManager.h"
#include "src/net/ProfileManager.h"

void GrowingBehaviour::MakeGrown() {
    m_HasGrown = true;
    ts = TimeManager::currentTime();
}

bool GrowingBehaviour::speedUpByLvlUp() const { return plvl < ProfileManager::level(); }
