#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
}  // namespace engine
class OfferPackWithTimerUIBehaviour;

namespace Adventures::UIComponents {

// The island's host of the timed offer pack window: a curtain over the
// island's HUD with the same window part the farm shows (innerWindow), which
// loads the same body. It opens in its turn among the island's windows and
// closes with the body's close or a press on the curtain.
class AdventureUIOfferWithTimer : public engine::Component {
public:
    static constexpr const char* kObjectName = "AdventureUIOfferWithTimer";

    // The host under the island's windows root, inactive until shown, and
    // initialised.
    static AdventureUIOfferWithTimer* Build(engine::GameObject& windowsRoot);

    // Binds the inner window to this host.
    void Initialize();
    // Asks the island's interface to show the host in its turn.
    void Set();
    void Close();

    bool isActive() const;
    bool isShowing() const { return false; }
    bool isHiding() const { return false; }
    bool isInTransition() const { return isShowing() || isHiding(); }

    engine::Ref<OfferPackWithTimerUIBehaviour> innerWindow;
    engine::Ref<engine::RectTransform> windowPanel;
    // The close the back of the island presses; the body's close once it is in.
    engine::Ref<engine::Button> backButton;
    // Raised when the host opens, before it is drawn.
    engine::Event<> ShowAction;

private:
    bool m_Initialized = false;
    // A request waits in the island's queue; a second Set adds none.
    bool m_Queued = false;
    engine::Subscription m_CurtainClick;
};

}  // namespace Adventures::UIComponents
