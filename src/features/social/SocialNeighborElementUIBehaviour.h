#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/core/UserData.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RawImage;
class Text;
}  // namespace engine

// A neighbour's row in the neighbours window: the farm's avatar, name and
// level, whether it asks for help or has had its gift this period, and the
// buttons to visit, remove and send it a gift.
class SocialNeighborElementUIBehaviour : public ScrollRectElementUIBehaviour {
public:
    enum class UIType { Neighbors = 0, NeedHelp = 1, Recent = 2 };

    // A visit started from any neighbour row that has not begun yet; cleared
    // when the visit call returns and each time the window opens, so a visit
    // that never started cannot block the rows.
    static inline bool isStartVisit = false;

    void Initialize(ScrollRectUIBehaviour* list) override;
    void OnVirtualNumberSet(int virtualNumber) override;
    void VisitFriend();
    void VisitFriendHandler();
    // Asks before the neighbour is removed.
    void TryRemove();
    void Remove();
    // Through the window, which sends the gift and refreshes the lists.
    void SendGift();
    const MainManager::UserData::Ptr& userData() const { return m_UserData; }

    UIType uiType = UIType::Neighbors;
    engine::Ref<engine::RawImage> avatarImage;
    engine::Ref<engine::Text> playerText;
    engine::Ref<engine::Text> lvlText;
    engine::Ref<engine::Image> friendTypeImage;
    engine::Ref<engine::GameObject> needHelpMark;
    engine::Ref<engine::GameObject> giftSentMark;
    engine::Ref<engine::Button> visitButton;
    engine::Ref<engine::Button> removeButton;
    engine::Ref<engine::Button> sendGiftButton;

protected:
    void OnDestroy() override;

private:
    MainManager::UserData::Ptr m_UserData;
    bool isOnVisit = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
