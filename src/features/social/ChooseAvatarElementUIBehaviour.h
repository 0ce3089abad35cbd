#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/features/social/BaseAvatarData.h"
#include "src/ui/ScrollRectElementUIBehaviour.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class RawImage;
}  // namespace engine
class ChooseAvatarWindowPrefabUIBehaviour;
class TargetUIBehaviour;

// One cell of the avatar grid: the option's picture, a mark on the player's
// current avatar, greyed while the option cannot be used, lit while selected.
class ChooseAvatarElementUIBehaviour : public ScrollRectElementUIBehaviour {
public:
    // A cell's view under the grid's content, with its parts wired.
    static engine::GameObject* Build(engine::GameObject& parent, engine::Vector2 size);

    void Initialize(ScrollRectUIBehaviour* list) override;
    void OnVirtualNumberSet(int virtualNumber) override;
    void UpdateAvatar(std::shared_ptr<BaseAvatarData> option);
    void CheckSelected();
    void CheckUsing();
    // The tap: the body selects the option; the social option while the
    // player is not logged in to the social network logs in first.
    void SelectAvatar();
    // The end of that login: a logged-in player's picture is fetched and the
    // account linked.
    void OnFBLogin(const std::string& result);
    // The picture came and the link held: the social option is selected.
    void OnLinkToFacebook();

    const std::shared_ptr<BaseAvatarData>& avatarData() const { return m_AvatarData; }

    engine::Ref<engine::RawImage> avatarImage;
    engine::Ref<engine::GameObject> mark;
    engine::Ref<engine::Button> selectButton;
    engine::Ref<TargetUIBehaviour> usableTargetUI, selectedTargetUI;
    engine::Ref<engine::Animation> tutorialAnimation;
    engine::Ref<ChooseAvatarWindowPrefabUIBehaviour> parentWindow;

private:
    std::shared_ptr<BaseAvatarData> m_AvatarData;
    engine::Subscription m_Click;
};
