#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/farm/production/BaseProductionBehaviourUpgradeInfo.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class TargetUIBehaviour;

// One upgrade of a building kind in the upgrade window: its effect, its flag
// price against what the player holds, and the buy button.
class ProductionUpgradeElementUIBehaviour : public engine::Component {
public:
    // How the price line is coloured.
    enum class ColorFill { None = 0, Missing = 1, Full = 2 };

    engine::Ref<engine::GameObject> doneMark;
    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Image> effectImage;
    engine::Ref<engine::Image> priceImage;
    engine::Ref<engine::Text> effectText;
    engine::Ref<engine::Text> itemText;
    engine::Ref<engine::Text> buyText;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<TargetUIBehaviour> buyTarget;
    ColorFill colorFill = ColorFill::None;
    // A price line longer than this breaks after the slash.
    int textDelimiterLength = 8;

    // The kind the building shows (server form), for the time upgrade's icon.
    std::string productionSname;

    std::function<void(BaseProductionBehaviour::UpgradeInfoType)> OnBuy;
    std::function<void(const std::string&)> OnFailedBuy;

    // Shows the upgrade, or hides the element for none.
    void upgradeData(const BaseProductionBehaviour::UpgradeInfoItem* value);
    const std::optional<BaseProductionBehaviour::UpgradeInfoItem>& upgradeData() const { return m_UpgradeData; }
    void UpdateUpgradeButton();
    // The buy button: takes the flags without a purchase window.
    void Upgrade();

    // "{owned}/{need}" as the element writes it.
    static std::string PriceLine(int owned, int need, ColorFill fill, int delimiterLength);

    // A plain element body under `parent`, wired.
    static ProductionUpgradeElementUIBehaviour* Create(engine::GameObject& parent, float x);

protected:
    void OnEnable() override;

private:
    std::optional<BaseProductionBehaviour::UpgradeInfoItem> m_UpgradeData;
    engine::Subscription m_BuyClick;
};
