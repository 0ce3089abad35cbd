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
class RawImage;
class Text;
}  // namespace engine
class CoopInfoCard;

// A member's row on a co-op's info card: avatar, name, level, role and the
// co-op event mark; the player's own row in its own colours. A tap opens the
// member popup. The two info windows' rows differ only in whose card they
// read and in what a tap on a stranger's co-op does.
class CoopInfoMemberRowUIBehaviour : public ScrollRectElementUIBehaviour {
public:
    using UserPtr = CoopHouseBehaviour::UserPtr;

    void Initialize(ScrollRectUIBehaviour* list) override;
    void OnVirtualNumberSet(int virtualNumber) override;

    const UserPtr& user() const { return m_User; }
    void user(UserPtr value);
    void UpdateParticipationState();
    void CoopUserActionsClick();

    // Whether the mark shows for a member, by the current and the previous
    // event records and the window's flag.
    static bool ShowsParticipation(const CoopHouseBehaviour::User& member, bool needShowParticipanceInEvent);

    engine::Ref<engine::RawImage> icon;
    engine::Ref<engine::GameObject> defaultBackground, defaultAvatarOverlay, myBackground, myAvatarOverlay;
    engine::Color defaultFarmNameTextColor{0.45f, 0.24f, 0.08f, 1.0f};
    engine::Color defaultRoleTextColor{0.30f, 0.19f, 0.09f, 1.0f};
    engine::Color myFarmNameTextColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color myRoleTextColor{0.98f, 0.92f, 0.78f, 1.0f};
    engine::Ref<engine::Text> farmNameText, levelText, roleText;
    engine::Ref<engine::GameObject> participatingGO;
    engine::Ref<engine::Button> userActionsButton;
    engine::Ref<engine::RectTransform> elementRectTransform;
    bool needShowParticipanceInEvent = false;

protected:
    // The card the row's list belongs to, or null.
    virtual const CoopInfoCard* Card() const = 0;
    // A tap on a member of another co-op than the player's offers the visit.
    virtual bool OffersVisitToStrangers() const = 0;
    void OnDestroy() override;

private:
    void Unbind();

    UserPtr m_User;
    std::vector<engine::Subscription> m_Subscriptions;
};
