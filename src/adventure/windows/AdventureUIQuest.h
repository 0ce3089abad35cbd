#pragma once

#include "engine/core/Component.h"
#include "src/adventure/story/AdventureQuestManager.h"

namespace Adventures::UIComponents {

// The quest window (adventure windows): one quest's hero, texts, task rows
// and rewards, and its take-reward button. Comes with the quest
// presentation; until then it opens nothing and is never open.
class AdventureUIQuest : public engine::Component {
public:
    // Asks for the window with this quest (ahead of the queue with ignoreWindowQueue).
    void Set(AdventureQuestManager::QuestPtr quest, bool ignoreWindowQueue);
    // Refreshes the open window.
    void UpdateUI();
    bool isActive() const { return false; }
};

}  // namespace Adventures::UIComponents
