#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/core/Item.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// The window that asks the player to buy the pet tokens a purchase lacks:
// the token's icon and name, how many are missing, and a buy button priced
// at the token's instant ruby price. Short of rubies the button opens the
// bank instead.
class BuyTokensUIBehaviour : public engine::Component,
                             public BaseUIBehaviour::IPreInitialize,
                             public BaseUIBehaviour::IInitialize {
public:
    // Fills the farm's token window with the tokens still missing and shows it.
    static void Set(const MainManager::Item& shortfall);

    // Fills this window; the caller shows it.
    void Fill(const MainManager::Item& shortfall);
    void Buy();

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    const std::optional<MainManager::Item>& item() const { return m_Item; }
    int rubyCount() const { return m_RubyCount; }

    engine::Ref<engine::Text> headerText, countText, priceText;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<BaseUIBehaviour> baseUI;

private:
    void BuildLook(BaseUIBehaviour& window);

    std::optional<MainManager::Item> m_Item;
    int m_RubyCount = 0;
    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
