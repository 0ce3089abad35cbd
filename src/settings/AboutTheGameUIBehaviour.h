#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The about window, opened from the settings window: a few words about the
// game, links to the terms of use and the privacy policy, and, where the
// advertising consent may still be changed, the consent form again. Its
// close control goes back to the settings window.
class AboutTheGameUIBehaviour : public engine::Component,
                                public BaseUIBehaviour::IPreInitialize,
                                public BaseUIBehaviour::IInitialize {
public:
    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;
    // The consent button shows only while the consent form is needed.
    void OnStartShow();
    void ConsentAdButtonClick();

    engine::Ref<engine::Text> title, descriptionText, consentGDPRButtonText;
    engine::Ref<engine::Button> termsButton, policyButton, consentGDPRButton;
    engine::Ref<BaseUIBehaviour> baseUI;

private:
    void BuildLook(BaseUIBehaviour& window);
    void ApplyTexts();
    // Back to the settings window, the curtain kept between the two.
    void Back();

    engine::Ref<engine::Text> m_TermsButtonText, m_PolicyButtonText;
    engine::Ref<engine::Button> m_CloseButton;
    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
