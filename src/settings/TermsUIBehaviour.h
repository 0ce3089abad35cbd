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

// The terms window that greets a new player at the end of the first
// start-up: a greeting, links to the terms of use and the privacy policy,
// and the OK button that accepts them.
//
// The OK button is the window's back control, so the back key accepts the
// terms as well; there is no way out of the window that leaves the start-up
// unfinished, and a tap beside the window does nothing. Accepting is stored
// on the server and finishes the start-up, once.
class TermsUIBehaviour : public engine::Component,
                         public BaseUIBehaviour::IPreInitialize,
                         public BaseUIBehaviour::IInitialize {
public:
    // Shows the registry's terms window through its queue; nothing (logged)
    // without a registry.
    static void Show();
    // The terms window is on screen: showing, shown or hiding.
    static bool isActive();

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;
    // Hides the window, marks the terms accepted, sends the player's
    // settings record and finishes the start-up. Once per showing: a second
    // press while the window goes does nothing.
    void Close();

    engine::Ref<BaseUIBehaviour> baseUI;
    engine::Ref<engine::Text> headerText, descriptionText, buttonText, termsText, policyText;
    engine::Ref<engine::Button> button, termsButton, policyButton;

private:
    void BuildLook(BaseUIBehaviour& window);
    void ApplyTexts();

    bool m_Wired = false;
    bool m_Closed = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
