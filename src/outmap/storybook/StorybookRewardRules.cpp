#include "src/outmap/storybook/StorybookRewardRules.h"

#include <algorithm>
#include <vector>

#include "src/features/quests/QuestEntity.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/outmap/storybook/OutmapStorybookBehaviour.h"

bool StorybookRewardRules::Collect(const QuestsManager::QuestPtr& quest) {
    if (quest == nullptr || !quest->isCompleted) {
        return false;
    }
    const int id = quest->info().id;
    if (QuestsManager::IsQuestRewarded(id) || QuestsManager::IsStorybookQuestCompleted(id)) {
        return false;
    }
    WWWManager::Singleton().Complete_Quest(id, &QuestsManager::OnGetStorybookQuestBonus,
                                           [id] { OnCollectRefused(id); });
    ProfileManager::AddItems(quest->info().rewards, 0);
    QuestsManager::CompleteStorybookQuest(quest);
    return true;
}

void StorybookRewardRules::OnCollectRefused(int questId) {
    // The quest is one to collect again: out of the lists of rewards taken,
    // back at the front of the storybook's order.
    QuestsManager::RefreshCompletedStorybookQuest(std::vector<int>{questId});
    auto& order = QuestsManager::m_StorybookQuestsList;
    if (QuestsManager::GetStorybookQuestData(questId) != nullptr &&
        std::find(order.begin(), order.end(), questId) == order.end()) {
        order.insert(order.begin(), questId);
        ++QuestsManager::completedStorybookQuestCount;
    }
    // A story this collection completed waits for its bonus again; its
    // completion lesson ends without finishing the building.
    for (const auto& story : OutmapStorybookBehaviour::Info::storiesList()) {
        if (story == nullptr || story->questList.empty() || story->questList.back() != questId ||
            !story->isCompleted) {
            continue;
        }
        TutorialManager::isStorybookCompleteInQueue = false;
        story->ReopenForBonus();
    }
    QuestsManager::UpdateQuestCountText();
}
