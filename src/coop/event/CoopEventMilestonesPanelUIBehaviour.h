#pragma once

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/data/JSONNode.h"
#include "src/coop/event/CoopEventBehaviour.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class RubyApproveBehaviour;
class ScrollRectUIBehaviour;

// The co-op event window's milestones tab: a column per milestone of the
// shown event with the points it needs and its reward slots. After the
// event the player picks one slot of each milestone the co-op reached; until
// he took any, rubies deal all the slots anew (a shuffle, confirmed by a
// second tap).
class CoopEventMilestonesPanelUIBehaviour : public engine::Component {
public:
    // Once, when the window initialises.
    void Initialize();
    // Each time the tab is selected or refreshed.
    void Set();
    void UpdateRewardCount();
    void CheckShuffleButton();
    void UpdateAfterShuffle();
    // The event's data changed while the window is open.
    void OnUpdateEventData();
    // The confirmed second tap of the shuffle button.
    void Shuffle();
    void OnShuffle(const engine::JSONNode& jsonNode);

    // Collects sent and not answered yet, by event id and milestone number
    // (from 1). Rows bound to one of them take no second pick, and no
    // shuffle starts: once a slot is taken the server turns it down.
    void CollectSent(const std::string& eid, int milestoneNumber);
    void CollectAnswered(const std::string& eid, int milestoneNumber);
    bool IsCollectAwaited(const std::string& eid, int milestoneNumber) const;
    bool AnyCollectAwaited() const { return !m_CollectsAwaited.empty(); }

    // The columns the list shows for `n` milestones, and the content's
    // width under them.
    static int ColumnsFor(int n);
    static int ContentWidthFor(int n);

    engine::Ref<ScrollRectUIBehaviour> rewardsScrollRect;
    engine::Ref<engine::Text> descriptionText, rewardCountText, shuffleButtonText, shuffleButtonCountText;
    engine::Ref<RubyApproveBehaviour> rubyApproveBehaviour;
    engine::Ref<engine::Button> shuffleButton;
    std::vector<std::shared_ptr<CoopEventBehaviour::EventMilestone>> mainScrollRectList;
    std::shared_ptr<CoopEventBehaviour::Data> currentEvent;
    bool isWaitShuffleData = false;
    engine::RoutineHandle waitCoroutine;
    // The least time a shuffle's wait lasts, in seconds.
    float waitTime = 1.0f;
    double lastStartWaitTime = 0;

private:
    // The shuffle's wait; it runs on the window system's object, so it goes
    // on while the tab is hidden, and ends with the tab.
    static engine::Routine UpdateCoroutine(engine::Ref<CoopEventMilestonesPanelUIBehaviour> panel);
    void ApplyColumns(int n);
    bool AnySlotTaken() const;

    std::set<std::pair<std::string, int>> m_CollectsAwaited;
};
