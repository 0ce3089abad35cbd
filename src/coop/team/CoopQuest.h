#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "src/coop/team/CoopHouseBehaviour.h"

// The small quest that introduces co-ops. Its tasks come with the co-op
// quest's own work; until then it offers no quest and advances nothing.
class CoopHouseBehaviour::CoopQuest {
public:
    CoopQuest() = default;

    void InitStaticData(const engine::JSONNode& section);
    void UpdateProfileData(const engine::JSONNode& profile);

    std::shared_ptr<QuestEntity> quest;
    int level = 11;
    std::vector<std::string> mapObjectOrder;
};
