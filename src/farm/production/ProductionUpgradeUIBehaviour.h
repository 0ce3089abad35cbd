#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/farm/production/BaseProductionBehaviourUpgradeInfo.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class ProductionUpgradeElementUIBehaviour;

// The upgrade window of a building kind: its coins, experience and time
// upgrades, each with its effect and flag price, one bought at a time.
class ProductionUpgradeUIBehaviour : public engine::Component,
                                     public BaseUIBehaviour::IPreInitialize,
                                     public BaseUIBehaviour::IInitialize {
public:
    engine::Ref<engine::Text> headerText;
    engine::Ref<BaseUIBehaviour> baseUI;
    engine::Ref<engine::GameObject> elementPanel;

    // Fills the window for the kind; the caller shows it.
    void Set(const std::string& productionNameId, std::shared_ptr<BaseProductionBehaviour::UpgradeInfo> data);
    // The upgrade was paid: recorded and sent, then the window closes.
    void OnClickUpgrade(BaseProductionBehaviour::UpgradeInfoType type);
    // The flags are missing: the window closes and the guidance points to the airship.
    void OnTryToUpgrade(const std::string& price);

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    const std::vector<engine::Ref<ProductionUpgradeElementUIBehaviour>>& elements() const { return m_Elements; }
    const std::string& productionNameId() const { return m_ProductionNameId; }
    bool isActive = false;
    // Run by the back button once, then forgotten.
    std::function<void()> OnBack;

private:
    void Close();
    void BuildBody(BaseUIBehaviour& window);

    std::vector<engine::Ref<ProductionUpgradeElementUIBehaviour>> m_Elements;
    std::string m_ProductionNameId;
    std::shared_ptr<BaseProductionBehaviour::UpgradeInfo> currentData;
    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
