#pragma once

#include <string>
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

// The decoration a whole collection paid; its OK sends the decoration's icon
// to the HUD.
class IslandTreasureCollectionRewardUIBehaviour : public engine::Component,
                                                  public BaseUIBehaviour::IPreInitialize,
                                                  public BaseUIBehaviour::IInitialize {
public:
    // The component on the registry's window, or null.
    static IslandTreasureCollectionRewardUIBehaviour* Current();

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;
    // Fills the window for the collection; the caller shows it.
    void Set(const TreasureIslandBehaviour::Collection& collection);
    void OnOk();
    void Hide();

    std::string rewardSname;

    // --- set in the window's body ---------------------------------------------
    engine::Ref<engine::Text> titleText, descriptionText, okButtonText;
    engine::Ref<engine::Image> rewardImage;
    engine::Ref<engine::Button> okButton;
    engine::Ref<BaseUIBehaviour> baseUI;

private:
    bool m_Bound = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
