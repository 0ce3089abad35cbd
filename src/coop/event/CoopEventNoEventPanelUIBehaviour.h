#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The co-op event window's panel for a player with nothing running: one
// sentence on why (no event, one to sign up for, one declined, one over),
// the way to the last race's results and, for a player who declined, the
// way to the setting that takes him back in.
class CoopEventNoEventPanelUIBehaviour : public engine::Component {
public:
    // Once, when the window initialises.
    void Initialize();
    // Each time the panel is selected or refilled.
    void Set();
    // Opens the participation setting over the event window, which hides.
    void ChangeParticipationStatusButtonClick();

    // The sentence's key for the shown event; the no-event text takes the
    // event's time as its one value.
    static std::string DescriptionKey();

    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Button> showResultsButton, changeStatusButton;

private:
    std::vector<engine::Subscription> m_Clicks;
};
