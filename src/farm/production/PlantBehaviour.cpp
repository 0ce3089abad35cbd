#include "src/farm/production/PlantBehaviour.h"

#include "src/core/TimeManager.h"
#include "src/net/ProfileManager.h"

void PlantBehaviour::MakeGrown() {
    m_HasGrown = true;
    ts = TimeManager::currentTime();
}

bool PlantBehaviour::speedUpByLvlUp() const { return plvl < ProfileManager::level(); }
