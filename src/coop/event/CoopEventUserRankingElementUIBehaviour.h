#pragma once

#include "engine/core/Ref.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"

namespace engine {
class RawImage;
class Text;
}  // namespace engine

// One member's row of the member ranking: name, avatar, completed tasks and
// points. The same row, outside the list, pins the player's own entry.
class CoopEventUserRankingElementUIBehaviour : public ScrollRectElementUIBehaviour {
public:
    using RankingPtr = CoopEventBehaviour::EventCoopUsersRanking::Ptr;

    void Initialize(ScrollRectUIBehaviour* list) override;
    void OnVirtualNumberSet(int virtualNumber) override;

    const RankingPtr& user() const { return m_User; }
    // Shows the entry; none reads "-" throughout.
    void user(RankingPtr value);

    engine::Ref<engine::Text> userNameText, taskCountText, pointsText;
    engine::Ref<engine::RawImage> userAvatar;

private:
    RankingPtr m_User;
};
