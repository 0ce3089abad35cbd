#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/ui/BackKey.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class RectTransformChangeListenerBehaviour;

// The small popup beside a tapped co-op member (a member row of the co-op
// window, a chat line, a member row of a co-op's card): the actions the
// viewer may take on that member. Visiting goes at once; promoting, demoting,
// barring from the co-op event and removing ask first in the confirmation
// window. It belongs to no window queue: it is shown by activating it, and
// the windows it opens over close it when they hide or their background is
// touched.
class CoopUserActionsPopupUIBehaviour : public engine::Component {
public:
    using UserRoles = CoopHouseBehaviour::UserRoles;
    using UserPtr = std::shared_ptr<CoopHouseBehaviour::User>;
    using Action = std::function<void()>;

    CoopUserActionsPopupUIBehaviour();

    static constexpr const char* POPUP_SHOW_ANIMATION = "coop_user_actions_popup_appear";
    static constexpr const char* POPUP_HIDE_ANIMATION = "coop_user_actions_popup_disappear";

    // Which of the five buttons a viewer sees on a member.
    struct Buttons {
        bool visit = false;
        bool promote = false;
        bool demote = false;
        bool kick = false;
        bool refuseCoopEvent = false;
        bool Any() const { return visit || promote || demote || kick || refuseCoopEvent; }
        bool operator==(const Buttons&) const = default;
    };
    // The buttons by the viewer's and the member's roles. `self`: the member
    // is the player; `onMembersFarm`: the farm being visited is the member's;
    // `mayBar`: the member has an event stance and has not declined himself.
    static Buttons ButtonsFor(UserRoles viewer, UserRoles member, bool self, bool onMembersFarm, bool mayBar);
    // The role one step up (promote) or down; none where there is no step.
    static std::optional<UserRoles> StepRole(UserRoles role, bool promote);
    // The button column's vertical offset keeping a column of half height b
    // at the popup's anchored y p inside a canvas of height h.
    static float ColumnOffset(float p, float b, float h);

    // The popup of the current farm scene's interface, or null.
    static CoopUserActionsPopupUIBehaviour* Current();

    // --- set in the window's body ---------------------------------------------
    engine::Ref<engine::RectTransform> popupRectTransform;
    engine::Ref<engine::RectTransform> containerRectTransform;
    engine::Ref<engine::Text> farmNameText;
    engine::Ref<engine::Animation> popupAnimation;
    engine::Ref<engine::Image> coopLogoImage, coopLogoBkgImage;
    engine::Ref<engine::Text> promoteButtonText, demoteButtonText;
    engine::Ref<RectTransformChangeListenerBehaviour> containerRectTransformListener;
    engine::Ref<engine::GameObject> arrowLeft, arrowRight;
    float xPosChat = -330.0f;
    float xPosCoop = 330.0f;
    engine::Ref<engine::Button> visitButton, promoteButton, demoteButton, kickUserButton,
        refuseCoopEventParticipatingButton;

    UserPtr m_User;
    UserRoles viewerRole = UserRoles::None;
    bool isOnVisit = false;
    bool isInitialized = false;
    Action OnUpdateUserDataAction;
    Action OnKickUserAction;

    // Opens the popup for the member beside the tapped row: the member lists
    // pass the left arrow, the chat the right one.
    void Set(UserPtr user, UserRoles viewerRole, Action onUpdateUserData, Action onKickUser,
             engine::RectTransform* row, bool useLeftArrow);
    void CloseWindow(bool immediate);
    void ResetParams() { isOnVisit = false; }
    void UpdateSizesAndPositions();
    void Initialize();

    void VisitButtonClick();
    void PromoteButtonClick();
    void DemoteButtonClick();
    void RefuseCoopEventButtonClick();
    void KickUserButtonClick();
    void PromoteUser();
    void DemoteUser();
    void RefuseCoopEventUser();
    void KickUser();

    void OnPromoteToElder();
    void OnPromoteToDeputy();
    void OnDemoteToMember();
    void OnDemoteToElder();
    void OnKickUser() {}

private:
    void ChangeRole(bool promote);
    void OpenConfirm(int type, void (CoopUserActionsPopupUIBehaviour::*confirmed)());
    void OnRoleAnswer(const engine::JSONNode& answer, UserRoles target, int coopId);
    void ShowMember();
    void OnCloseWindow();

    bool isClosing = false;
    std::vector<engine::Subscription> m_Subscriptions;
    // Open, the popup is what the back key closes first, before the window
    // it stands over.
    BackKey::Layer m_BackKeyLayer;
};
