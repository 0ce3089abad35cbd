#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/core/Item.h"
#include "src/features/quests/TaskEntity.h"

// A character's request: tasks, and a reward paid once all are complete. The
// same record serves the main quest list, the storybook, the third season
// event and the single quests of the fortune wheel and the co-op house; the
// holder that made a quest owns it. Main thread only.
class QuestEntity {
public:
    // A quest's definition as the server sends it.
    class Info {
    public:
        Info() = default;
        // One quest object; `completed`: its reward waits (its tasks count as done).
        Info(const engine::JSONNode& jsonNode, bool completed, bool isStorybook);

        // The main quests ("ben", "olivia") of a quest list answer: "list",
        // then "reward_not_collected".
        static std::vector<Info> ParseArray(const engine::JSONNode& jsonNode);
        // The storybook's quests of the same answer.
        static std::vector<Info> ParseStorybookArray(const engine::JSONNode& jsonNode);
        // The third season event's quests; none while no such event is configured.
        static std::vector<Info> ParseSeasonEventArray(const engine::JSONNode& jsonNode);
        // Coins first, then experience, the rest as sent: below 0 when
        // item1 goes first, 0 when the two stand as they are.
        static int CompareRewardItems(const MainManager::Item& item1, const MainManager::Item& item2);

        int id = 0;
        std::optional<std::string> npc;
        std::vector<TaskEntity::Info> tasks;
        std::vector<MainManager::Item> rewards;
        int parent_id = 0;
        std::optional<std::string> title;
        int storybookIndex = 0;
    };

    QuestEntity() = default;
    explicit QuestEntity(Info value) { info(std::move(value)); }

    const Info& info() const { return m_Info; }
    // Stores the definition, makes one live task per task definition and
    // evaluates the completion once.
    void info(Info value);

    // Place among quests of equal standing in the list.
    int uiIndex = 0;
    bool isCompleted = false;
    std::vector<TaskEntity> tasks;

    // Complete once every task is; never reopens (a quest without tasks keeps its flag).
    void UpdateCompletion();
    // Every open task to its count, and the quest complete.
    void SetCompleted();
    void ResetProgress();
    // A newer definition of the same quest: each task present in both takes it over.
    void UpdateInfo(const Info& value);
    // The quest of `value`'s id in `quests`, updated from it, or made from it.
    static std::shared_ptr<QuestEntity>& Keep(std::map<int, std::shared_ptr<QuestEntity>>& quests, Info value);
    // The index of the task with that id, or -1.
    int FindTaskIndex(const std::string& name_id) const;
    // The list order: completed first, then the greeting quest, then by
    // uiIndex; below 0 when q_1 goes first.
    static int Compare(const QuestEntity& q_1, const QuestEntity& q_2);

private:
    Info m_Info;
};
