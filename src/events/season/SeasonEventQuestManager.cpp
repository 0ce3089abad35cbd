#include "src/events/season/SeasonEventQuestManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "src/events/season/SeasonEventQuestUIBehaviour.h"
#include "src/features/quests/QuestEntity.h"
#include "src/features/quests/QuestsManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"

void SeasonEventQuestManager::AddQuests(const engine::JSONNode& jsonNode,
                                        const std::vector<int>& /*rewardedQuestList*/) {
    std::vector<QuestPtr> quests;
    for (QuestEntity::Info& definition : QuestEntity::Info::ParseSeasonEventArray(jsonNode)) {
        const auto known = std::find_if(state.quests.begin(), state.quests.end(),
                                        [&](const QuestPtr& q) { return q->info().id == definition.id; });
        if (known != state.quests.end()) {
            (*known)->UpdateInfo(definition);
            quests.push_back(*known);
        } else {
            quests.push_back(std::make_shared<QuestEntity>(std::move(definition)));
        }
    }
    state.quests = std::move(quests);
}

SeasonEventQuestManager::QuestPtr SeasonEventQuestManager::GetCurrentQuest() {
    for (const QuestPtr& quest : state.quests) {
        const int parent = quest->info().parent_id;
        if ((parent == 0 || QuestsManager::IsQuestRewarded(parent)) && !QuestsManager::IsQuestRewarded(quest->info().id)) {
            return quest;
        }
    }
    return nullptr;
}

void SeasonEventQuestManager::CheckShowQuestIcon() {
    if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
        hud->UpdateBottomSideLeftCornerIconsPositions();
    }
}

void SeasonEventQuestManager::UpdateQuestCountText() {
    if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
        if (BaseEventIconUIBehaviour* button = hud->seasonEventType3Button.Get()) {
            button->SetIndicatorText(completedQuestCount);
        }
    }
}

void SeasonEventQuestManager::ShowQuest() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->seasonEventQuestUI.Get() : nullptr;
    auto* body = window != nullptr ? window->gameObject().GetComponent<SeasonEventQuestUIBehaviour>() : nullptr;
    const QuestPtr quest = GetCurrentQuest();
    if (body != nullptr && quest != nullptr) {
        body->questEntity(quest);
    }
}
