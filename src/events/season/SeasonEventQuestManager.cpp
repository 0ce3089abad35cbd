/*
 * Keeps the season quests as an ordered chain of ids, with the quest objects in a separate map,
 * and moves an id from the chain to the collected list as its reward is claimed. A quest list
 * answer rebuilds the chain and recounts the quests ready to collect. The current quest isn't
 * stored: it is worked out on each request from the chain, the parent links and the rewarded ids
 * held by QuestsManager. Completion, confirmation and refusal therefore update both the local
 * lists and QuestsManager, then refresh the HUD. The ready count changes only when an id really
 * enters or leaves the chain, so a repeated call doesn't shift it twice.
 */
#include "src/events/season/SeasonEventQuestManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/events/season/SeasonEventQuestUIBehaviour.h"
#include "src/features/quests/QuestEntity.h"
#include "src/features/quests/QuestsManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// Erases the first match only; the result tells callers whether the chain really lost the id, and
// so whether the ready count has to follow.
bool RemoveOne(std::vector<int>& list, int id) {
    const auto at = std::find(list.begin(), list.end(), id);
    if (at == list.end()) {
        return false;
    }
    list.erase(at);
    return true;
}

// Every task at its goal; a quest without tasks has nothing left to do.
bool AllTasksDone(const QuestEntity& quest) {
    // Progress past the goal still counts as done: 5 of 3 passes, 2 of 3 doesn't.
    return std::all_of(quest.tasks.begin(), quest.tasks.end(), [](const TaskEntity& task) {
        return task.info().progress >= task.info().int_value;
    });
}

}  // namespace

SeasonEventQuestManager& SeasonEventQuestManager::Singleton() {
    static SeasonEventQuestManager instance;
    return instance;
}

void SeasonEventQuestManager::AddQuests(const engine::JSONNode& jsonNode, const std::vector<int>& rewardedQuestList) {
    std::vector<QuestEntity::Info> records = QuestEntity::Info::ParseSeasonEventArray(jsonNode);
    std::vector<int> chain;
    for (std::size_t i = 0; i < records.size(); ++i) {
        // The id is copied before the record is moved into the map, since it is needed afterwards.
        const int id = records[i].id;
        QuestEntity::Keep(state.m_QuestsDict, std::move(records[i]));
        if (!Contains(rewardedQuestList, id)) {
            if (i == 0) {
                chain.push_back(id);
            } else {
                // Inserting at the front reverses the reading order: open quests read as 1, 2, 3
                // give the chain 3, 2, 1.
                chain.insert(chain.begin(), id);
            }
            // Taken out of the earlier list so that the pass over the leftovers below doesn't add
            // the id a second time.
            RemoveOne(state.m_QuestsList, id);
        }
    }
    // What the earlier list held and this answer did not name: still open
    // ahead of the answer's, or collected meanwhile.
    for (const int id : state.m_QuestsList) {
        if (id <= 0) {
            continue;
        }
        if (Contains(rewardedQuestList, id)) {
            state.m_QuestCompletedList.push_back(id);
        } else {
            // Leftovers are reversed too: with 7, 8 left over and 3, 2, 1 already chained, the
            // result is 8, 7, 3, 2, 1.
            chain.insert(chain.begin(), id);
        }
    }
    state.m_QuestsList = std::move(chain);
    // Counted afresh from the new chain, as adjusting the old number would miss progress that came
    // with the answer.
    state.completedQuestCount = 0;
    for (const int id : state.m_QuestsList) {
        const auto found = state.m_QuestsDict.find(id);
        if (found != state.m_QuestsDict.end() && found->second != nullptr && AllTasksDone(*found->second)) {
            ++state.completedQuestCount;
        }
    }
}

SeasonEventQuestManager::QuestPtr SeasonEventQuestManager::GetCurrentQuest() {
    for (const int id : state.m_QuestsList) {
        const auto found = state.m_QuestsDict.find(id);
        if (found == state.m_QuestsDict.end() || found->second == nullptr) {
            continue;
        }
        // A child may stand ahead of its parent in the chain, so a blocked quest is passed over,
        // not taken as the end. With chain 3, 2, 1, where 3 follows 2 and 2 follows 1, the first
        // result is 1; once 1 is rewarded it is 2.
        const int parent = found->second->info().parent_id;
        if (parent != 0 && !QuestsManager::IsQuestRewarded(parent)) {
            continue;
        }
        if (!QuestsManager::IsQuestRewarded(id)) {
            return found->second;
        }
    }
    return nullptr;
}

void SeasonEventQuestManager::InitQuests() {
    auto& event = SeasonEventManager::eventType3Data;
    if (event) {
        const QuestPtr quest = GetCurrentQuest();
        // An id of 0 means no tutorial quest is configured, hence the test for a positive id
        // before comparing.
        if (quest != nullptr && event->tutorialQuestId > 0 && quest->info().id == event->tutorialQuestId) {
            event->isTutorialQuestActive = true;
        }
    }
    InitQuestIcon();
}

void SeasonEventQuestManager::InitQuestIcon() {
    const auto& event = SeasonEventManager::eventType3Data;
    HudUIBehaviour* hud = HudUIBehaviour::Current();
    if (hud == nullptr) {
        return;
    }
    // Without a configured name or a found sprite the button keeps its picture, but the corner
    // icons are still laid out.
    if (event && !event->hudQuestIconName.empty()) {
        BaseEventIconUIBehaviour* button = hud->seasonEventType3Button.Get();
        if (engine::Image* icon = button != nullptr ? button->iconImage.Get() : nullptr) {
            // Looked up among the icons by name, never a path.
            if (const auto sprite = MainManagerSprites::LoadSpriteIcon(event->hudQuestIconName, true)) {
                icon->SetSprite(sprite);
            }
        }
    }
    hud->UpdateBottomSideLeftCornerIconsPositions();
}

void SeasonEventQuestManager::CheckShowQuestIcon() {
    if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
        hud->UpdateBottomSideLeftCornerIconsPositions();
    }
}

void SeasonEventQuestManager::UpdateQuestCountText() {
    if (UIManager::Singleton() == nullptr) {
        return;
    }
    if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
        if (BaseEventIconUIBehaviour* button = hud->seasonEventType3Button.Get()) {
            button->SetIndicatorText(state.completedQuestCount);
        }
    }
}

void SeasonEventQuestManager::ShowQuest() {
    const QuestPtr quest = GetCurrentQuest();
    if (quest == nullptr) {
        return;
    }
    if (SeasonEventQuestUIBehaviour* window = SeasonEventQuestUIBehaviour::Current()) {
        window->questEntity(quest);
    }
}

void SeasonEventQuestManager::CompleteQuest(const QuestPtr& quest) {
    if (quest == nullptr) {
        return;
    }
    const int id = quest->info().id;
    state.m_QuestCompletedList.push_back(id);
    QuestsManager::AddQuestIdToRewardedList(id);
    // The count drops only if the quest was still in the chain. When a confirmation for the same
    // id follows, it finds nothing to remove, so a count of 2 becomes 1 and stays 1.
    if (RemoveOne(state.m_QuestsList, id)) {
        --state.completedQuestCount;
    }
    CheckShowQuestIcon();
    UpdateQuestCountText();
}

void SeasonEventQuestManager::OnGetQuestBonus(int questId) {
    // The id is usually here already when CompleteQuest ran first; the check avoids a second
    // entry.
    if (!Contains(state.m_QuestCompletedList, questId)) {
        state.m_QuestCompletedList.push_back(questId);
    }
    QuestsManager::AddQuestIdToRewardedList(questId);
    if (RemoveOne(state.m_QuestsList, questId)) {
        --state.completedQuestCount;
    }
    CheckShowQuestIcon();
    UpdateQuestCountText();
}

void SeasonEventQuestManager::OnGetQuestBonusRefused(int questId) {
    // Removes every copy, because CompleteQuest appends without looking for an earlier entry.
    while (RemoveOne(state.m_QuestCompletedList, questId)) {
    }
    // While the id counts as rewarded, GetCurrentQuest would pass the quest over and treat its
    // children as unlocked.
    QuestsManager::RemoveQuestIdFromRewardedList(questId);
    const auto found = state.m_QuestsDict.find(questId);
    // Only a known quest missing from the chain is put back, at the front where GetCurrentQuest
    // looks first. If it never left, neither chain nor count changes.
    if (found != state.m_QuestsDict.end() && found->second != nullptr && !Contains(state.m_QuestsList, questId)) {
        state.m_QuestsList.insert(state.m_QuestsList.begin(), questId);
        if (AllTasksDone(*found->second)) {
            ++state.completedQuestCount;
        }
    }
    CheckShowQuestIcon();
    UpdateQuestCountText();
}
