#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The window that tells a story is complete, with the picture of what it
// unlocked. The storybook completion tutorial opens it and waits for it to
// close; a back tap right after it opens is taken for the tap that opened
// it and ignored.
class StorybookCompleteUIBehaviour : public engine::Component,
                                     public BaseUIBehaviour::IPreInitialize,
                                     public BaseUIBehaviour::IInitialize {
public:
    // The component on the registry's window, or null.
    static StorybookCompleteUIBehaviour* Current();

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    void Set(const std::string& name_id, const std::string& description);
    void Hide();
    // The back button, the back key and a tap beside the window.
    void HideByClickBackButton();
    // Whether a back tap now would be ignored.
    bool IsBackTapGuarded() const;

    engine::Ref<engine::Image> unlockedImage;
    engine::Ref<engine::Text> titleText, descriptionText, okButtonText;
    engine::Ref<engine::Button> okButton;
    engine::Ref<BaseUIBehaviour> baseUI;
    bool hasDelayBetweenShowAndHide = true;
    float waitBetweenShowAndHideTime = 0.5f;
    // Server time at which the last show began.
    double endShowAnimationTime = 0.0;
    bool isShowAnimationStarted = false;

private:
    void BuildLook(BaseUIBehaviour& window);

    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
