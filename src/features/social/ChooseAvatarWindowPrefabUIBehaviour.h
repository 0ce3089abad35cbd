#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/features/social/BaseAvatarData.h"
#include "src/features/social/ChoosenUserAvatarData.h"
#include "src/ui/BaseWindowPrefabUIBehaviour.h"

namespace engine {
class Button;
class RawImage;
class Text;
}  // namespace engine
class ScrollRectUIBehaviour;

// The avatar choice's body: a grid of every offered option, and a panel for
// the selected one with its picture, how it is earned, whether that is done,
// a use button and a show button that leads the player to where it is
// earned. It sits on the template's copy; its controls are the template's
// children of the names below, the grid's rows are built in code.
class ChooseAvatarWindowPrefabUIBehaviour : public BaseWindowPrefabUIBehaviour {
public:
    static constexpr const char* kTitleName = "Title";
    static constexpr const char* kDescriptionName = "Description";
    static constexpr const char* kTaskName = "TaskComplete";
    static constexpr const char* kSelectedImageName = "SelectedImage";
    static constexpr const char* kChooseButtonName = "UseButton";
    static constexpr const char* kShowButtonName = "ShowButton";
    static constexpr const char* kGridName = "Avatars";
    static constexpr int kColumns = 4;

    void Initialize(const InitData& data) override;
    void AfterInitialize() override;
    void OnStartShow() override;

    // Selects an option (none clears) and refreshes the panel and the grid.
    void SelectAvatar(std::shared_ptr<BaseAvatarData> option, bool scrollToStart);
    // Reads the options anew and rebinds the grid.
    void UpdateList(bool scrollToStart);
    void UseAvatar();
    void ShowButtonClick();
    void Hide() { Close(); }
    // The own user info read again into the holder, the selection refreshed.
    void OnFacebookLogin();
    // Moves the grid so that the usable options are in view during a tutorial.
    void SetTutorial();

    engine::Ref<engine::Text> titleText, descriptionText, taskCompleteText;
    engine::Ref<engine::RawImage> selectedImage;
    engine::Ref<engine::Button> chooseButton, showButton;
    engine::Ref<ScrollRectUIBehaviour> scrollRectAvatars;
    std::vector<std::shared_ptr<BaseAvatarData>> mainScrollRectAvatarList;
    std::shared_ptr<ChoosenUserAvatarData> currentAvatarData;
    std::shared_ptr<BaseAvatarData> selectedAvatarData;

private:
    void BuildGrid();
    std::vector<engine::Subscription> m_Clicks;
};
