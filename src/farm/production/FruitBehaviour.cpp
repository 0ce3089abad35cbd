#include "src/farm/production/FruitBehaviour.h"

#include "src/core/TimeManager.h"
#include "src/net/ProfileManager.h"

void FruitBehaviour::MakeGrown() {
    m_HasGrown = true;
    ts = TimeManager::currentTime();
}

bool FruitBehaviour::speedUpByLvlUp() const { return plvl < ProfileManager::level(); }
