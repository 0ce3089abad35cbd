// The developer's quest completions: the quest being played, or every quest
// in turn, counted done. No game code calls them and nothing the server
// sends reaches them; this file is compiled into developer builds only.
#include <cstddef>

#include "engine/core/Wait.h"
#include "src/adventure/story/AdventureQuestManager.h"

namespace Adventures {

namespace {

// Every task reaches its goal and completes, then the quests are examined.
void CompleteEveryTask(AdventureQuestManager::QuestInfo& quest) {
    for (const auto& task : quest.tasks) {
        task->progress = task->goal;
        task->Complete(false, 0.f);
    }
    AdventureQuestManager::CheckQuestsState();
}

constexpr double kBetweenQuests = 0.1;

}  // namespace

void AdventureQuestManager::DEBUGCompleteQuest() {
    if (const QuestPtr quest = GetQuest(-1))
        CompleteEveryTask(*quest);
}

void AdventureQuestManager::DEBUGCompleteAllQuests() {
    if (AdventureQuestManager* manager = Singleton())
        manager->StartRoutine(DEBUGCompleteAllQuestsRoutine());
}

engine::Routine AdventureQuestManager::DEBUGCompleteAllQuestsRoutine() {
    for (std::size_t i = 0; i < questsList.size(); ++i) {
        // Held: the list stays while the routine runs, the quest with it.
        const QuestPtr quest = questsList[i];
        if (!quest->isCompleted)
            CompleteEveryTask(*quest);
        co_await engine::WaitForSeconds(kBetweenQuests);
    }
}

}  // namespace Adventures
