#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/coop/team/CoopHouseBehaviour.h"

namespace engine {
class Text;
}  // namespace engine

// The co-op window's inbox tab: the invitations a player without a co-op
// received, and for a member who may invite the players who asked to join.
// Accepting and declining come with the inbox's own feature; the list is
// what the tab's badge counts.
class CoopUnlockedInboxPanelUIBehaviour : public engine::Component {
public:
    void Initialize();
    // Rebuilds the list; `fromIndicator` (the badge's count) keeps no record
    // of what was seen.
    void Set(bool fromIndicator);
    const std::vector<std::shared_ptr<CoopHouseBehaviour::InboxItem>>& inboxItems() const { return m_Items; }

    engine::Ref<engine::Text> captionText;

private:
    std::vector<std::shared_ptr<CoopHouseBehaviour::InboxItem>> m_Items;
};
