#pragma once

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

// A row of the neighbours window's community list (invite, visit) or mail
// list (accept, decline, visit): the player's avatar, name and level, bound
// to the window's list of the selected tab.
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
    const MainManager::UserData::Ptr& userData() const { return m_UserData; }

    UIType uiType = UIType::Community;
    engine::Ref<engine::RawImage> avatarImage;
    engine::Ref<engine::Text> playerText;
    engine::Ref<engine::Text> lvlText;
    engine::Ref<engine::Text> inviteSent;
    engine::Ref<engine::Text> limitReachedText;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Button> button2;
    engine::Ref<engine::Button> buttonVisit;

protected:
    void OnDestroy() override;

private:
    void ShowVisit();

    MainManager::UserData::Ptr m_UserData;
    bool isOnVisit = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
