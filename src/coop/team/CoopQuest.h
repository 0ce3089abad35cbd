#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/coop/team/CoopHouseBehaviour.h"

namespace engine {
class Transform;
}

// The small quest that introduces co-ops: join one, visit a member's farm,
// help members on their farms. The configuration defines it; its progress
// lives in the player's stored record (three entries, one per task, never
// going down) and is copied into the quest on every profile answer.
class CoopHouseBehaviour::CoopQuest {
public:
    // The task positions; the configured tasks' kinds and goals are server data.
    static constexpr int kJoinTask = 0;
    static constexpr int kVisitTask = 1;
    static constexpr int kHelpTask = 2;
    static constexpr int kTaskCount = 3;

    CoopQuest() = default;

    // Reads "quest", "level" and "order" of the co-op configuration; without
    // a "quest" nothing changes.
    void InitStaticData(const engine::JSONNode& section);
    // Any answer carrying a profile: the join task looked at again (nothing
    // is sent for it) and the saved progress copied into the quest's tasks.
    void UpdateProfileData(const engine::JSONNode& profile);

    // Task advances: true when the task had not reached its goal before the
    // call. Each does nothing without a quest or without a co-op.
    bool CheckTaskJoinCoop();
    bool SetTaskVisitCoop();
    bool UpdateTaskHelpCoopMember(int count);

    // The stored progress, three entries; a missing or short array is
    // replaced by zeros in the stored record.
    std::vector<int> GetSavedProgress();
    // Raises the saved entry to the value (it never goes down) and gives the
    // quest's task the value: true when the saved value was below the goal.
    // Task numbers outside 0 ... 2 change nothing.
    bool SetProgress(int taskNumber, int taskProgress);
    // SetProgress with the saved value plus taskProgress.
    bool UpdateProgress(int taskNumber, int taskProgress);
    // True when this call completed the quest: it is marked done in the
    // stored record and leaves the quest list, once.
    bool CheckCompleted();

    // Where the help guidance points on a visited member's farm: the first
    // ready field's crop, tree, hungry animal or rare animal, in the
    // configured order when there is one; none when nothing can be helped.
    engine::Transform* GetMapObject() const;
    engine::Transform* GetField() const;
    engine::Transform* GetTree() const;
    engine::Transform* GetAnimal() const;
    engine::Transform* GetRareAnimal() const;

    std::shared_ptr<QuestEntity> quest;
    int level = 11;
    std::vector<std::string> mapObjectOrder;
    // The join task moved by a profile and not saved since.
    bool joinUnsaved = false;
};
