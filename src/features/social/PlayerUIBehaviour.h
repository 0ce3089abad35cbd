#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/data/JSONNode.h"
#include "engine/ui/RawImage.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/MainManager.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

// The HUD's panel about the visited player: avatar, name, level, a mark
// while his farm asks for help and, for a player who may invite into his
// co-op, the button that invites the visited player or accepts his request
// to join.
class PlayerUIBehaviour : public engine::Component {
public:
    static constexpr float kWidthWithButton = 680.0f;
    static constexpr float kWidth = 400.0f;

    // Binds the panel's parts and wires the button, once when the HUD starts.
    void Initialize();
    void OnEnable() override;
    // Shows the visited player's profile; null for the virtual neighbour.
    void Set(const engine::JSONNode& friendProfile);
    // The mark follows the visited neighbour's need for help.
    void UpdateMark();

    void InviteToCoop();
    void OnInviteToCoop(const engine::JSONNode& answer);
    void AcceptRequestToJoin();
    void OnAcceptRequest(const engine::JSONNode& answer);

    // The visited player's avatar.
    engine::Ref<engine::RawImage> icon;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> lvlText;
    engine::Ref<engine::GameObject> mark;
    engine::Ref<engine::Button> inviteToCoopButton;
    engine::Ref<engine::Text> inviteToCoopButtonText;
    engine::Ref<engine::RectTransform> m_MainRectTransform;

    CoopHouseBehaviour::CoopUserInviteType inviteType() const { return m_InviteType; }
    const std::shared_ptr<MainManager::UserData>& userData() const { return m_UserData; }

private:
    // The player's current co-op, or null.
    static std::shared_ptr<CoopHouseBehaviour::CoopData> m_CoopData();
    void SetWidth(float width);

    std::shared_ptr<MainManager::UserData> m_UserData;
    CoopHouseBehaviour::CoopUserInviteType m_InviteType = CoopHouseBehaviour::CoopUserInviteType::NotReady;
    std::shared_ptr<CoopHouseBehaviour::InboxItem> m_InboxItem;
    std::vector<engine::Subscription> m_Subscriptions;
};
