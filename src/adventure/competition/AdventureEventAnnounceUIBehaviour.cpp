#include "src/adventure/competition/AdventureEventAnnounceUIBehaviour.h"

#include "engine/core/Wait.h"
#include "src/adventure/competition/PickAdventureUIBehaviour.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/TimeManager.h"
#include "src/ui/UIManager.h"

void AdventureEventAnnounceUIBehaviour::Set(const std::shared_ptr<Adventures::AdventureInfo>& /*adventure*/,
                                            bool /*isFromGameStart*/) {
    NotInClient::Reached("AdventureEventAnnounceUIBehaviour::Set");
}

void AdventureEventCompleteUIBehaviour::AddWindowToQueue(const std::shared_ptr<Adventures::AdventureInfo>& adventure) {
    MainManager* root = MainManager::Singleton();
    if (root == nullptr || !adventure) {
        return;
    }
    root->StartRoutine(WaitAndShow(adventure));
}

engine::Routine AdventureEventCompleteUIBehaviour::WaitAndShow(std::shared_ptr<Adventures::AdventureInfo> adventure) {
    // Its backpack first (the list load asks for it), then a farm with no
    // window open or queued. A backpack that cannot be read, or is not read
    // within kInventoryWait, stays unknown: the island is closed without
    // the window then, its coins as the server counts them.
    const double asked = TimeManager::time();
    while (!adventure->isInventoryInited && !adventure->isInventoryReadFailed &&
           TimeManager::time() < asked + kInventoryWait) {
        co_await engine::Wait::Frames(1);
    }
    while (true) {
        UIManager* ui = UIManager::Singleton();
        if (ui == nullptr) {
            co_return;
        }
        if (ui->isInitialized() && ui->emptyAndNotShowing()) {
            break;
        }
        co_await engine::Wait::Frames(1);
    }
    Set(adventure, false);
}

bool AdventureEventCompleteUIBehaviour::Set(const std::shared_ptr<Adventures::AdventureInfo>& adventure,
                                            bool /*ignoreOpenWindow*/) {
    if (!adventure || adventure->completed) {
        return false;
    }
    // Nothing of the pick window's earlier taps: the close comes back to the window.
    if (Adventures::AdventurePickUI* pick = PickAdventureUIBehaviour::adventurePickUI()) {
        if (pick->adventureUICompleteBonus.isShown()) {
            return false;
        }
        pick->pickedAdventureId.clear();
    }
    return PickAdventureUIBehaviour::OfferCompleteBonus(adventure, true);
}
