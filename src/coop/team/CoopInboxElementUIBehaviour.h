#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RawImage;
class Text;
}  // namespace engine
class CoopUnlockedInboxPanelUIBehaviour;

// One row of the co-op inbox: an invitation from a co-op (its logo, join,
// decline and a look at the co-op), a player's request to join (his avatar
// and level, take in, turn away and a visit of his farm), a coming co-op
// event (its notice) or a co-op event reward (the time it still waits, and
// the event window on its tab).
//
// The answers are applied whether or not the row still shows the entry:
// the list is rebuilt under it, and a membership the server made is never
// left unapplied because the window closed meanwhile. For the same reason
// the mark of an answer on its way is the entry's, not the row's.
class CoopInboxElementUIBehaviour : public ScrollRectElementUIBehaviour {
public:
    using InboxItemPtr = std::shared_ptr<CoopHouseBehaviour::InboxItem>;
    using CoopDataPtr = CoopHouseBehaviour::CoopDataPtr;
    using UserPtr = CoopHouseBehaviour::UserPtr;

    void Initialize(ScrollRectUIBehaviour* list) override;
    void OnVirtualNumberSet(int virtualNumber) override;

    // The visit button: the inviting co-op's details, the requester's farm,
    // the guidance to the pier or the event window, by the entry's kind.
    void OnVisitClick();
    void OnAcceptClick();
    void OnDeclineClick();
    // A tap on the row itself: an announcement's way to the pier.
    void OnRowClick();
    // A join request's visit: the window closes, then the requester's farm opens.
    void Visit();
    void VisitHandler();
    // An announcement: the guidance to the co-op event pier.
    void ShowCoopEventUI();

    // The answers (null: a resent copy the server had already carried out).
    static void OnAcceptInvite(const InboxItemPtr& item, const engine::JSONNode& answer);
    static void OnDeclineInvite(const InboxItemPtr& item, const engine::JSONNode& answer);
    static void OnAcceptRequest(const InboxItemPtr& item, const engine::JSONNode& answer);
    static void OnDeclineRequest(const InboxItemPtr& item, const engine::JSONNode& answer);
    // Either decline turned down by the server.
    static void DeclineRefused(const InboxItemPtr& item);
    // Yes to replacing the pending join request: it is withdrawn by its
    // line, then the invitation is accepted.
    static void OnAcceptRequestToJoin(const InboxItemPtr& item);
    static void AcceptInvite(const InboxItemPtr& item);

    // The player's current co-op, his own user record and the window's inbox.
    static CoopDataPtr m_CoopData();
    static UserPtr m_CoopUser();
    static CoopUnlockedInboxPanelUIBehaviour* m_ParentPanel();
    bool m_IsInvite() const;
    bool m_IsRequest() const;
    bool m_IsEventAnnouncement() const;
    bool m_IsEventReward() const;

    engine::Ref<engine::RawImage> iconUser;
    engine::Ref<engine::Image> iconCoop;
    engine::Ref<engine::GameObject> levelPanel;
    engine::Ref<engine::Text> levelText, nameText, descText;
    engine::Ref<engine::Button> visitButton, acceptButton, declineButton;
    // The row's face, which takes the taps no other button takes.
    engine::Ref<engine::Button> rowButton;
    engine::Ref<engine::Text> visitButtonText, acceptButtonText, declineButtonText;
    InboxItemPtr m_InboxItem;
    bool isOnVisit = false;

protected:
    void Update() override;

private:
    void Show(InboxItemPtr item);
    void ClearUser();
    void RefreshRewardText();

    UserPtr m_ShownUser;
    std::vector<engine::Subscription> m_Subscriptions;
};
