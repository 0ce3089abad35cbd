#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/core/Item.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Animation;
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine
class ItemProgressElementUIBehaviour;

// The upgrade window of the silo or the barn: the items the next level
// costs, each with its buy control, the capacity it brings, and the upgrade
// button. Short of items the button hands over to the buy-for-rubies window,
// merged: the upgrade request itself buys what was missing.
class StorageUpgradeUIBehaviour : public engine::Component,
                                  public BaseUIBehaviour::IPreInitialize,
                                  public BaseUIBehaviour::IInitialize {
public:
    static constexpr int kElements = 3;
    static constexpr const char* kButtonAnimation = "storage_upgrade_button";

    // `OnUpgrade` is given whether the missing items were bought.
    void Set(const std::string& storageNameId, const std::string& description,
             const std::vector<MainManager::Item>& items, int nextCapacity, std::function<void(bool)> OnUpgrade,
             std::function<void()> OnBack);

    void OnCheckItems();
    void OnTryToBuyItems();
    void UpdateCompleteButton();
    // What the upgrade button does.
    void OnUpgradeClick();
    bool isAnimated() const;

    void PreInitialize(BaseUIBehaviour& window) override;
    void Initialize(BaseUIBehaviour& window) override;

    const std::string& storageNameId() const { return m_StorageNameId; }
    const std::vector<MainManager::Item>& items() const { return m_Items; }
    int rubyCount() const { return m_RubyCount; }
    const std::vector<engine::Ref<ItemProgressElementUIBehaviour>>& elements() const { return m_Elements; }

    engine::Ref<engine::Text> headerText, descriptionText, increaseCapacityButtonText;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Animation> buttonAnimation;
    engine::Ref<BaseUIBehaviour> baseUI;
    std::function<void(bool)> OnUpgrade;
    std::function<void()> OnBack;
    bool isActive = false;
    // What the window was last given, as given.
    std::string description;
    int nextCapacity = 0;

private:
    void BuildLook(BaseUIBehaviour& window);
    void Forget();

    engine::Ref<engine::RectTransform> m_MainRectTransform, m_PanelRectTransform;
    std::vector<engine::Ref<ItemProgressElementUIBehaviour>> m_Elements;
    std::string m_StorageNameId;
    std::vector<MainManager::Item> m_Items;
    int m_RubyCount = 0;
    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
