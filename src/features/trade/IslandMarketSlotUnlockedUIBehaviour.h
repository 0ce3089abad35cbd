#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/features/trade/TreasureIslandBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The small window the island market gives way to when a trade brings the
// island's reputation to its goal: the trader announces the opened slots.
class IslandMarketSlotUnlockedUIBehaviour : public engine::Component,
                                            public BaseUIBehaviour::IPreInitialize,
                                            public BaseUIBehaviour::IInitialize {
public:
    // The component on the registry's window, or null.
    static IslandMarketSlotUnlockedUIBehaviour* Current();

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;
    // Fills the window for the island; the caller shows it.
    void Set(const TreasureIslandBehaviour::Data& data);
    void Hide();

    // --- set in the window's body ---------------------------------------------
    engine::Ref<engine::Text> titleText, descriptionText, okButtonText;
    engine::Ref<engine::Image> characterImage;
    engine::Ref<engine::Button> okButton;
    engine::Ref<BaseUIBehaviour> baseUI;

private:
    bool m_Bound = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
