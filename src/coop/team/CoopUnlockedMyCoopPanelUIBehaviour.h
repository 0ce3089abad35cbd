#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/coop/team/CoopUnlockedUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class ScrollRectUIBehaviour;

// The co-op window's panel that shows one co-op: the player's own (the my
// co-op tab) or any other opened from a search row or an invitation (the
// details tab). Its header, its members, and by who looks: edit (the owner),
// join or ask to join (a player without a co-op), leave or withdraw a pending
// request, and back.
class CoopUnlockedMyCoopPanelUIBehaviour : public engine::Component {
public:
    using CoopPtr = std::shared_ptr<CoopHouseBehaviour::CoopData>;
    using UserPtr = std::shared_ptr<CoopHouseBehaviour::User>;
    using Action = std::function<void()>;

    void Initialize();
    // Shows the co-op: at once with `skipCheck`, else once its members are
    // loaded (the last call wins when loads overlap).
    void Set(CoopPtr coopData, Action backCallback, bool skipCheck, bool isChangeSelectedTab,
             CoopUnlockedUIBehaviour::SelectedTab newTab, bool dontScrollMembersToStart);
    void SetBase(CoopPtr coopData, Action backCallback, bool dontScrollMembersToStart);
    void UpdateList(int coopId, bool dontScrollToStart);
    void UpdatePanelOnline(int coopId);
    void UpdatePanel(Action backCallback);
    void SetLoadingStatus(bool status);

    void JoinToCoop();
    void OnAcceptRequestToJoin();
    void OnJoinToCoop(const engine::JSONNode& answer);
    void LeaveCoop();
    void OnAcceptLeaveCoop();
    void OnLeaveCoop(const engine::JSONNode& answer, int coopId);
    void EditCoop();
    void BackClick();
    void OnKickUserFromPopup();
    void OnPointerDown();

    // The player's own member record, or null.
    static UserPtr m_CoopUser();
    const CoopPtr& coopData() const { return m_CoopData; }
    CoopHouseBehaviour::UserRoles viewerRole() const { return m_ViewerRole; }
    const std::vector<UserPtr>& mainScrollRectUserList() const { return m_MainScrollRectUserList; }
    int latestRequestCoopId() const { return m_LatestRequestCoopId; }
    bool isWaitingServer() const { return m_IsWaitingServer; }

    engine::Ref<engine::Image> logoImage;
    engine::Ref<ScrollRectUIBehaviour> membersScrollRect;
    engine::Ref<engine::GameObject> listGameObject, waitListImage;
    engine::Ref<engine::Text> coopTitleText, coopDescriptionText, minLevelText;
    engine::Ref<engine::Text> languageTitleText, languageValueText, typeTitleText, typeValueText,
        memberCountTitleText, memberCountValueText;
    engine::Ref<engine::Button> editButton, joinButton, leaveButton, backButton;
    engine::Ref<engine::Text> m_JoinButtonText, m_LeaveButtonText;

private:
    // Sends the join once every check passed.
    void SendJoin();
    // The shown co-op read again, bypassing the cache, then shown as it is.
    void ReloadShown(const CoopPtr& coop);
    void ShowMemberList(bool dontScrollToStart);
    void WriteMemberCount();
    engine::Routine LeaveRoutine(engine::Ref<CoopUnlockedMyCoopPanelUIBehaviour> self, CoopPtr coop);

    std::vector<UserPtr> m_MainScrollRectUserList;
    CoopHouseBehaviour::UserRoles m_ViewerRole = CoopHouseBehaviour::UserRoles::Visitor;
    CoopPtr m_CoopData;
    Action backCallback;
    int m_LatestRequestCoopId = 0;
    bool m_IsWaitingServer = false;
    bool m_Wired = false;
    engine::RoutineHandle m_LeaveRoutine;
    std::vector<engine::Subscription> m_Subscriptions;
};
