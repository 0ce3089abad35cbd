/*
 * Sends the task skip request to the server and starts the flight of reward cells to the HUD.
 * Neither keeps any state, so different windows can call them.
 */
#include "src/features/quests/QuestsHelpers.h"

#include <optional>
#include <utility>

#include "src/core/MainManager.h"
#include "src/features/quests/QuestEntity.h"
#include "src/net/api/WWWManager.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace quests_helpers {

void SendTaskSkip(const QuestEntity& quest, const std::string& taskId, std::function<void()> answered) {
    // The callback is moved into the request, so it must not be used here afterwards.
    WWWManager::Singleton().SpeedUp_Task(std::move(answered), quest.info().id, taskId);
}

void FlyRewardsToHud(const std::vector<engine::Ref<ItemCountElementUIBehaviour>>& cells) {
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    if (hud == nullptr) {
        return;
    }
    for (const auto& cell : cells) {
        ItemCountElementUIBehaviour* slot = cell.Get();
        // Cells without a reward hold no item and are skipped, as are those that have gone.
        if (slot == nullptr || !slot->item()) {
            continue;
        }
        const MainManager::Item& item = *slot->item();
        if (const std::optional<HudUIBehaviour::Icon> icon = slot->icon()) {
            // A top panel item with an amount of 50 passes 50; any other item passes 0, whatever
            // its amount.
            const int flying = MainManager::IsTopPanelItem(item.name_id) ? item.amount() : 0;
            hud->InstateMovingWithSize(*icon, flying, true, false, true, 100.0f, false, {});
        }
    }
}

}  // namespace quests_helpers
