#pragma once

#include <functional>
#include <string>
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

// A row of the neighbours window's community list (invite, visit), mail
// list (accept, decline, visit) or, as a second neighbour row, of the
// neighbours (visit, and a dialog that offers to visit or remove): the
// player's avatar, name and level, bound to the window's list of the
// selected tab.
class SocialElementUIBehaviour : public ScrollRectElementUIBehaviour {
public:
    enum class UIType { Neighbors = 0, Community = 1, Mail = 2 };

    void Initialize(ScrollRectUIBehaviour* list) override;
    void OnVirtualNumberSet(int virtualNumber) override;
    void UpdateButtons();
    void Invite();
    void Accept();
    void Decline();
    // Hides the window, then visits the row's player as a stranger.
    void VisitOther();
    static void VisitOtherHandler(const std::string& uid);
    // Neighbors kind: the visit as a neighbour that the visit-or-remove
    // dialog offers (once per binding), and the neighbour's removal.
    void VisitFriend();
    static void VisitFriendHandler(const std::string& uid);
    void Remove();
    const MainManager::UserData::Ptr& userData() const { return m_UserData; }

    UIType uiType = UIType::Community;
    engine::Ref<engine::RawImage> avatarImage;
    engine::Ref<engine::Text> playerText;
    engine::Ref<engine::Text> lvlText;
    // Neighbors kind: the farm asks for help.
    engine::Ref<engine::GameObject> mark;
    engine::Ref<engine::Text> inviteSent;
    // Neighbors kind: a social-network friend or a community neighbour.
    engine::Ref<engine::Image> friendTypeImage;
    engine::Ref<engine::Text> limitReachedText;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Button> button2;
    engine::Ref<engine::Button> buttonVisit;

protected:
    void OnDestroy() override;

private:
    void ShowVisit();
    // Neighbors kind: the row's own visit button, which the virtual
    // neighbour's quest may still hold back.
    void VisitAsNeighbour();
    // Neighbors kind: asks whether to visit the neighbour or remove him.
    void AskVisitOrRemove();
    void HideWindowThen(std::function<void()> next);

    MainManager::UserData::Ptr m_UserData;
    bool isOnVisit = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
