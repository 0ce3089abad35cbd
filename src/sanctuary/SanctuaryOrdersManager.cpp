#include "src/sanctuary/SanctuaryOrdersManager.h"

#include "src/core/MainManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/CameraManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/sanctuary/SanctuaryManager.h"

bool SanctuaryOrdersManager::CanComplete(int order_id) {
    const auto found = orders.find(order_id);
    return found != orders.end() && !found->second.items.empty() && ProfileManager::HasItems(found->second.items);
}

void SanctuaryOrdersManager::CheckOrdersToComplete(const std::string& /*name_id*/, int /*count*/) {
    int ready = 0;
    for (const auto& [id, order] : orders) {
        ready += CanComplete(id) ? 1 : 0;
    }
    const int last = state.ordersToCompleteCount;
    state.ordersToCompleteCount = ready;
    if (ready <= last || ready <= 0) {
        return;
    }
    const MainManager::UserInfo* user = MainManager::myUserInfo.get();
    const CameraManager* camera = CameraManager::Singleton();
    const MainManager* main = MainManager::Singleton();
    if (user == nullptr || user->wild_sanctuary_boat_tutorial || camera == nullptr ||
        camera->cameraLocation != CameraManager::CameraLocation::Base || main == nullptr || main->visitingSomebody() ||
        SanctuaryManager::GetCollectedCardsCount() != 1) {
        return;
    }
    TutorialManager::StartTutorial(TutorialManager::WildSanctuaryBoatTutorial(), TutorialManager::TutorialType::NoType);
}
