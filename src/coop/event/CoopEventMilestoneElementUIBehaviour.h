#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/core/Item.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class CoopEventMilestoneRewardElementUIBehaviour;
class CoopEventMilestonesPanelUIBehaviour;

// One milestone column of the milestones tab: the points it needs over its
// reward slots. After the event a reached milestone lets the player pick one
// slot, whose reward the server confirms and the player receives once.
class CoopEventMilestoneElementUIBehaviour : public ScrollRectElementUIBehaviour {
public:
    enum class RewardState {
        Undefined = 0,
        LockedByLeague = 1,
        Locked = 2,
        LockedByEvent = 3,
        Unlocked = 4,
        Active = 5,
        Collected = 6,
    };

    void Initialize(ScrollRectUIBehaviour* list) override;
    void OnVirtualNumberSet(int virtualNumber) override;

    const std::shared_ptr<CoopEventBehaviour::EventMilestone>& rewardData() const { return m_RewardData; }
    void rewardData(std::shared_ptr<CoopEventBehaviour::EventMilestone> value);
    void CheckState();
    RewardState state() const { return m_State; }
    void state(RewardState value);
    void OnElementClick(CoopEventMilestoneRewardElementUIBehaviour& element);
    void OnCollectButtonClick();
    void OnCollectReward(const engine::JSONNode& jsonNode);

    bool isOnCollect() const { return m_IsOnCollect; }
    int selectedSlotIndex() const { return m_SelectedSlotIndex; }
    const std::vector<engine::Ref<CoopEventMilestoneRewardElementUIBehaviour>>& elements() const {
        return m_Elements;
    }

    engine::Ref<CoopEventMilestonesPanelUIBehaviour> panel;
    engine::Ref<engine::Button> elementButton;
    engine::Ref<engine::Text> milestonePointText;
    std::shared_ptr<CoopEventBehaviour::Data> currentEvent;

    // The taken slot, recorded once for the milestone (its number from 1);
    // false when the record held it already.
    static bool RecordTakenSlot(CoopEventBehaviour::Data& record, int milestoneNumber, int slot);

private:
    // A collect as it was sent: the answer is booked from this, whatever the
    // row shows by the time it comes.
    struct Collect {
        std::shared_ptr<CoopEventBehaviour::Data> record;
        std::shared_ptr<CoopEventBehaviour::EventMilestone> milestone;
        int slot = -1;
        std::optional<MainManager::Item> item;
        engine::Ref<CoopEventMilestoneElementUIBehaviour> row;
        engine::Ref<CoopEventMilestonesPanelUIBehaviour> tab;
    };
    static void OnCollectAnswered(const Collect& collect);
    static void OnCollectRefused(const Collect& collect);
    // The row of the tab's list bound to the collect's milestone now: the
    // sender when it still is, else the one the list rebound to it.
    static CoopEventMilestoneElementUIBehaviour* ShownRow(CoopEventMilestonesPanelUIBehaviour* tab,
                                                          const Collect& collect,
                                                          CoopEventMilestoneElementUIBehaviour& sender);
    // The row is bound to this milestone of this event.
    bool Shows(const CoopEventBehaviour::Data& record, const CoopEventBehaviour::EventMilestone& milestone) const;

    std::vector<engine::Ref<CoopEventMilestoneRewardElementUIBehaviour>> m_Elements;
    std::shared_ptr<CoopEventBehaviour::EventMilestone> m_RewardData;
    int m_SelectedSlotIndex = -1;
    bool m_IsOnCollect = false;
    RewardState m_State = RewardState::Undefined;
};
