#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Vector.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RawImage;
class Text;
}  // namespace engine
class CoopUnlockedMyCoopPanelUIBehaviour;
class TargetUIBehaviour;

// A member's row in the co-op panel: avatar, name, level, role, what he gave
// today (in the player's own co-op) and whether he sails in the co-op event;
// the player's own row in its own colours. Its actions button opens the
// member popup.
class CoopUserElementUIBehaviour : public ScrollRectElementUIBehaviour {
public:
    using UserPtr = std::shared_ptr<CoopHouseBehaviour::User>;

    void Initialize(ScrollRectUIBehaviour* list) override;
    void OnVirtualNumberSet(int virtualNumber) override;

    const UserPtr& user() const { return m_User; }
    void user(UserPtr value);
    void UpdateParticipationState();
    void CoopUserActionsClick();
    // The member's public record changed: name, level and avatar again.
    void OnUpdateUserData();
    void ParticipateButtonClick();
    void HintShowOverParticipateButton();

    engine::Ref<engine::RawImage> icon;
    engine::Ref<engine::GameObject> defaultBackground, defaultAvatarOverlay, myBackground, myAvatarOverlay;
    engine::Ref<engine::Image> myParticipateButtonBackground;
    engine::Color defaultFarmNameTextColor{0.45f, 0.24f, 0.08f, 1.0f};
    engine::Color defaultRoleTextColor{0.30f, 0.19f, 0.09f, 1.0f};
    engine::Color defaultDonateTextColor{0.30f, 0.19f, 0.09f, 1.0f};
    engine::Color myFarmNameTextColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color myRoleTextColor{0.98f, 0.92f, 0.78f, 1.0f};
    engine::Color myDonateTextColor{0.98f, 0.92f, 0.78f, 1.0f};
    engine::Ref<engine::Text> farmNameText, levelText, roleText, donatedText;
    engine::Ref<engine::Button> userActionsButton;
    engine::Ref<engine::GameObject> inRegattaGO, notInRegattaGO;
    engine::Ref<engine::Button> participatingButton;
    engine::Ref<TargetUIBehaviour> participatingTargetUI;
    engine::Ref<engine::RectTransform> elementRectTransform;
    bool m_IsHint = false;
    CoopHouseBehaviour::UserRoles viewerRole = CoopHouseBehaviour::UserRoles::Visitor;

protected:
    void OnDestroy() override;

private:
    // Takes the member action popup down without its animation.
    static void CloseActionsPopupAtOnce();
    CoopUnlockedMyCoopPanelUIBehaviour* Panel() const;
    // Taking part in the co-op event, as the row and its hint show it.
    bool IsTakingPart() const;

    UserPtr m_User;
    engine::Subscription m_UserDataSubscription;
    std::vector<engine::Subscription> m_Subscriptions;
};
