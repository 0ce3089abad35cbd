#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace engine {
class Text;
}  // namespace engine

// The co-op event window's panel while the event's task list is on its way.
// Once a second it looks whether the list arrived and then lets the window
// choose its panel again. It asks for nothing itself: the event loads the
// list. The check runs on while another tab is selected and stops when the
// window closes.
class CoopEventLoadingUIBehaviour : public engine::Component {
public:
    // Once, when the window initialises.
    void Initialize();
    // Each time the panel is selected or refilled: starts the check.
    void Set();
    void UpdatePerSecond();

    bool isChecking() const { return m_Tick.IsConnected(); }

    engine::Ref<engine::Text> descriptionText;

private:
    engine::Subscription m_Tick;
};
