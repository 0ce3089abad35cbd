#pragma once

#include "src/features/quests/QuestsManager.h"

// Taking a storybook quest's reward. The reward shows at once, before the
// server's answer; a refusal takes the collection back (the quest waits for
// its reward again, a story it completed waits for its bonus again) and the
// re-synchronisation replaces the holdings shown, so no credit outlives it.
class StorybookRewardRules {
public:
    // Sends "Tasks/get_bonus", credits the rewards and lets the quest list
    // (and through it the story) know. An unfinished quest, or one collected
    // already, pays nothing: false.
    static bool Collect(const QuestsManager::QuestPtr& quest);
    // The server turned the collection of `questId` down.
    static void OnCollectRefused(int questId);
};
