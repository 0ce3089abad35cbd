#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "src/events/competitions/CompetitionLeaderboardBaseElementUIBehaviour.h"
#include "src/events/competitions/CompetitionLeaderboardRewardData.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class ItemCountElementUIBehaviour;

// A prize band's header in the leaderboard list: the band's places and its
// prizes, or a line saying the band pays nothing.
class CompetitionLeaderboardRewardElementUIBehaviour : public CompetitionLeaderboardBaseElementUIBehaviour {
public:
    static constexpr const char* kItemsName = "Items";
    static constexpr const char* kNoRewardsName = "NoRewards";
    static constexpr const char* kPlacesName = "Places";

    bool HasData() const override;
    // Finds the item widgets (inactive ones included) and the texts.
    virtual void Initialize();
    // Shows the band; none hides the row.
    virtual void SetRewardData(std::shared_ptr<const CompetitionLeaderboardRewardData> data);

    engine::Ref<engine::GameObject> layoutGroup;
    engine::Ref<engine::Text> noRewardsText;
    // The band's places ("1", "2-3"); our own addition to the header.
    engine::Ref<engine::Text> placesText;
    std::vector<engine::Ref<ItemCountElementUIBehaviour>> m_Elements;
    std::shared_ptr<const CompetitionLeaderboardRewardData> rewardData;
};
