#include "src/adventure/windows/AdventureUICompleteEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Wait.h"
#include "engine/ui/RectTransform.h"
#include "src/adventure/story/AdventureInventory.h"
#include "src/adventure/story/AdventureScenarioManager.h"
#include "src/adventure/travel/AdventureCompleteBonus.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/adventure/windows/AdventureUICompleteBonus.h"

namespace Adventures::UIComponents {

void AdventureUICompleteEvent::Set(const std::shared_ptr<Adventures::AdventureInfo>& adventure) {
    AdventureUIManager* ui = AdventureUIManager::Singleton();
    if (ui == nullptr || !adventure) {
        return;
    }
    ui->StartRoutine(ShowWhenFree(adventure));
}

engine::Routine AdventureUICompleteEvent::ShowWhenFree(std::shared_ptr<Adventures::AdventureInfo> adventure) {
    // The island's turn for a window: a scripted sequence plays to its end
    // first, an island's close waits out its own lock, another window open
    // closes first.
    if (AdventureUIManager* waiting = AdventureUIManager::Singleton()) {
        engine::Wait turn = waiting->WaitTurnToShow();
        co_await std::move(turn);
    }
    AdventureUIManager* ui = AdventureUIManager::Singleton();
    AdventureCompleteBonus* keeper = AdventureCompleteBonus::Singleton();
    if (ui == nullptr || keeper == nullptr || adventure->completed) {
        co_return;
    }
    const auto& items = adventure->isInventoryInited ? adventure->inventoryItems : AdventureInventory::itemsDict;
    const auto window = [ui]() -> AdventureUICompleteBonus* {
        if (!ui->completeBonus) {
            ui->completeBonus = AdventureUICompleteBonus::Create(ui->CanvasRoot());
        }
        return ui->completeBonus.Get();
    };
    // With nothing to pay the island is closed all the same, and left.
    AdventureCompleteBonus::Offer(adventure->id, &items, window, true);
}

}  // namespace Adventures::UIComponents
