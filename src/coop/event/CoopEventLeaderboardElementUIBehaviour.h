#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// One co-op on the world leaderboard: place, logo, name and points. A tap
// opens the co-op's card; the same row, outside the list, pins the
// player's own co-op.
class CoopEventLeaderboardElementUIBehaviour : public ScrollRectElementUIBehaviour {
public:
    using ItemPtr = CoopEventBehaviour::CoopLeaderboardItem::Ptr;

    void Initialize(ScrollRectUIBehaviour* list) override;
    void OnVirtualNumberSet(int virtualNumber) override;

    const ItemPtr& coop() const { return m_Coop; }
    void coop(ItemPtr value);

    void OnCoopButtonClick();
    // Back from the co-op's card: the event window on the leaderboard, where it was.
    static void OnCoopInfoHideCallback();

    engine::Ref<engine::Image> coopImage, pointsImage, background, backgroundUp, backgroundDown;
    engine::Ref<engine::GameObject> backgroundMy;
    engine::Ref<engine::Text> positionText, coopNameText, pointsText, positionNewText, positionUpText,
        positionDownText;
    engine::Ref<engine::RectTransform> positionFixedTransform, positionUpTransform, positionDownTransform;
    engine::Ref<engine::Button> coopButton;

private:
    ItemPtr m_Coop;
    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
