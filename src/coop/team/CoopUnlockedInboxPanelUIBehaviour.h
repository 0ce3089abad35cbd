#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/coop/team/CoopHouseBehaviour.h"

namespace engine {
class Text;
}  // namespace engine
class ScrollRectUIBehaviour;

// The co-op window's inbox tab: what waits for the player's answer. A player
// without a co-op sees the co-ops that invited him; a member sees a coming
// co-op event until he has opened the tab once, a co-op event reward to
// collect and, for a role that may invite, the players who asked to join.
// The list is only the last rebuild's result; the badge counts it.
class CoopUnlockedInboxPanelUIBehaviour : public engine::Component {
public:
    using InboxItemPtr = std::shared_ptr<CoopHouseBehaviour::InboxItem>;

    void Initialize();
    // Rebuilds the list. From the tab (`isFromIndicator` false) it also
    // refreshes the badge and records the announcements as seen.
    void Set(bool isFromIndicator);
    // The badge (which rebuilds the list) after an answer changed it.
    void OnUpdateList();
    const std::vector<InboxItemPtr>& inboxItems() const { return inboxList; }

    engine::Ref<engine::Text> captionText, emptyText;
    engine::Ref<ScrollRectUIBehaviour> inboxScrollRect;
    std::vector<InboxItemPtr> inboxList;
};
