#pragma once

// Small helpers that several of the quests' and rewards' windows need alike.
// They are kept here once, rather than as a copy in each source, so the
// copies cannot drift apart, and so that sources compiled together do not
// carry two definitions of one name.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

class ItemCountElementUIBehaviour;
class QuestEntity;

namespace quests_helpers {

// The wallet's currencies and experience show their amount as they fly to
// the HUD; other things fly alone.
inline bool FliesWithCount(const std::string& name) {
    return name == "coins" || name == "ruby" || name == "pet_token" || name == "xp";
}

// Asks the server to skip the quest's task for rubies; `answered` runs on
// the answer.
void SendTaskSkip(const QuestEntity& quest, const std::string& taskId, std::function<void()> answered);

// A quest window's ruby skip of one of its quest's tasks: the window, if it
// still stands, shows the answer's state of the quest.
template <class Window>
void SkipTask(Window& window, const std::shared_ptr<QuestEntity>& quest, const std::string& taskId) {
    if (quest == nullptr) {
        return;
    }
    const engine::Ref<Window> self(&window);
    SendTaskSkip(*quest, taskId, [self] {
        if (Window* shown = self.Get()) {
            shown->Refresh();
        }
    });
}

// A collected quest's reward cells fly to the HUD, the top panel's items
// with their amount.
void FlyRewardsToHud(const std::vector<engine::Ref<ItemCountElementUIBehaviour>>& cells);

}  // namespace quests_helpers
