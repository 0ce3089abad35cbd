#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine
class CoopEventUserRankingElementUIBehaviour;
class ScrollRectUIBehaviour;

// The member ranking of the co-op event (UIManager::coopEventUserRankingUI):
// the co-op's members who sail in the event on display, best first, the
// co-op's removed tasks, and the player's own row pinned under the list.
// Each showing rebuilds the list from the event record; the rows share the
// record's entries, so live counts show at the next opening.
class CoopEventUserRankingUIBehaviour : public engine::Component,
                                        public BaseUIBehaviour::IInitialize,
                                        public BaseUIBehaviour::IPreInitialize {
public:
    using RankingPtr = CoopEventBehaviour::EventCoopUsersRanking::Ptr;

    static constexpr const char* kWindowName = "default_coop_event_user_ranking";

    // The registry's window, or null before the farm's interface is built.
    static CoopEventUserRankingUIBehaviour* Current();

    // Negative when c1 ranks first: more points, then fewer completed tasks,
    // then the higher level (a member without a player record counts as
    // level 0), then the smaller uid, so no two members tie.
    static int CompareUserRankings(const RankingPtr& c1, const RankingPtr& c2);

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;
    // Rebuilds the list; runs as the window shows.
    void Fill();

    engine::Ref<ScrollRectUIBehaviour> tasksScrollRect;
    engine::Ref<engine::Button> backButton;
    engine::Ref<CoopEventUserRankingElementUIBehaviour> myUserRankingPanel;
    engine::Ref<engine::Text> removedTaskCountText;
    engine::Ref<engine::RectTransform> windowPanel;
    engine::Ref<BaseUIBehaviour> baseUI;
    std::vector<RankingPtr> mainScrollRectTaskList;

private:
    void BuildLook(BaseUIBehaviour& window);

    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
