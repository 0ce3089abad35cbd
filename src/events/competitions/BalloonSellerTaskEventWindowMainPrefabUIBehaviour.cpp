#include "src/events/competitions/BalloonSellerTaskEventWindowMainPrefabUIBehaviour.h"

#include "src/core/NotInClient.h"

void BalloonSellerTaskEventWindowMainPrefabUIBehaviour::TaskListUpdated() {
    NotInClient::Reached("BalloonSellerTaskEventWindowMainPrefabUIBehaviour::TaskListUpdated");
}
