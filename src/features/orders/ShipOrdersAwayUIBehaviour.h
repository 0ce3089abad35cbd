#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Text;
}  // namespace engine
class ItemCountElementUIBehaviour;
class RubyApproveBehaviour;

// The window of the ship while it is away: the time until it comes back, a
// preview of the next trip's goods, and the two-tap ruby button that brings
// it back at once.
class ShipOrdersAwayUIBehaviour : public engine::Component,
                                  public BaseUIBehaviour::IPreInitialize,
                                  public BaseUIBehaviour::IInitialize {
public:
    // The component on the away window, or null.
    static ShipOrdersAwayUIBehaviour* Current();
    // Recomputes the pier's countdowns and redraws the time at once.
    static void FixTimers();
    // The slot preview widget i of n shows with that many orders; -1 for none.
    static int PreviewSlot(int widget, int widgets, int orderCount);

    // --- set in the window's body ---------------------------------------------
    engine::Ref<RubyApproveBehaviour> rubyApproveBehaviour;
    engine::Ref<engine::Text> titleText, timeText, orderText, countText, speedUpText;
    engine::Ref<BaseUIBehaviour> baseUI;

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    // Fills the preview from the pier's orders.
    void ShowPreview();
    // The ruby button's second tap.
    void SpeedUp();
    void UpdateTime();

    const std::vector<engine::Ref<ItemCountElementUIBehaviour>>& countUIs() const { return m_CountUIs; }

protected:
    void Update() override;

private:
    std::vector<engine::Ref<ItemCountElementUIBehaviour>> m_CountUIs;
    bool m_Bound = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
