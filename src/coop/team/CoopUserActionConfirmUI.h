#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/coop/team/CoopHouseBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class BaseUIBehaviour;

// The question asked before a member action: the member's name over what is
// about to happen to him, with yes and no. It holds one pending action, which
// the next question replaces. A dialog over the window it is asked from.
class CoopUserActionConfirmUI : public engine::Component {
public:
    enum class ActionType { Visit = 0, Promote = 1, Demote = 2, BlockCoopEventParticipating = 3, Kick = 4 };

    // The pictures of the actions, by their icon names.
    static constexpr const char* PROMOTE_SPRITE = "ui_coop_action_promote";
    static constexpr const char* DEMOTE_SPRITE = "ui_coop_action_demote";
    static constexpr const char* REGATTA_REFUSE_SPRITE = "ui_coop_action_regatta_refuse";

    // The description key of an action; empty for Visit and any other value.
    static const char* DescriptionKey(ActionType type);

    // --- set in the window's body ---------------------------------------------
    engine::Ref<BaseUIBehaviour> baseUI;
    engine::Ref<engine::Text> headerText, descriptionText;
    engine::Ref<engine::Button> closeButton, okButton, cancelButton;
    engine::Ref<engine::Text> m_OkButtonText, m_CancelButtonText;
    engine::Ref<engine::GameObject> actionTypeImageGO;
    engine::Ref<engine::Image> actionTypeImage;
    engine::Ref<engine::GameObject> coopLogoImageGO;
    engine::Ref<engine::Image> coopLogoImage, coopLogoBkgImage;

    std::function<void()> OnOk;
    std::shared_ptr<CoopHouseBehaviour::User> m_User;
    bool isInitialized = false;
    // What the window shows now.
    ActionType actionType = ActionType::Visit;

    void SetUserAction(std::function<void()> callback, std::shared_ptr<CoopHouseBehaviour::User> user,
                       ActionType type);
    void Initialize();
    void AcceptButtonClick();
    void Hide();

private:
    std::vector<engine::Subscription> m_Subscriptions;
};
