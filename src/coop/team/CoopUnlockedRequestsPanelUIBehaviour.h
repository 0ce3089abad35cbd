#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/coop/team/CoopHouseBehaviour.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class ScrollRectUIBehaviour;

// The co-op window's requests tab: the members' open resource requests, the
// player's own one first while anything is left to collect, the others while
// anything is left to give. Above the list the time until the next free
// request (or, for a member who joined lately, until he may ask at all), the
// donations left for the day and the button that asks for a new item.
class CoopUnlockedRequestsPanelUIBehaviour : public engine::Component {
public:
    using RequestPtr = std::shared_ptr<CoopHouseBehaviour::Request>;

    void Initialize();
    // The list rebuilt from its start, then the timer and the add button.
    void Set();
    // The list and the allowance text again; `scroll` returns the list to its
    // start, without it the list stays where the player scrolled it.
    void UpdateDonatedCount(bool scroll);
    // The add button and the time text; the tab runs it once a second while
    // it shows, and whenever it is set.
    void UpdateRequests();
    // The add button's tap.
    void AddRequestClick();

    // The player's own request, the collect-first rule and the join
    // restriction read it.
    const RequestPtr& myRequest() const { return m_Request; }
    const std::vector<RequestPtr>& requests() const { return mainScrollRequestList; }
    // Seconds until a newly joined plain member may ask; 0 when he may.
    static double JoinRestrictionLeft();

    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> donatedText;
    engine::Ref<engine::Button> addRequestButton;
    engine::Ref<ScrollRectUIBehaviour> requestsScrollRect;
    std::vector<RequestPtr> mainScrollRequestList;
    RequestPtr m_Request;

protected:
    void Update() override;

private:
    engine::Subscription m_AddClick;
    // The whole server second the timers were last refreshed in.
    long long m_RefreshedSecond = -1;
};
