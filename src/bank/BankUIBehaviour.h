#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/bank/BankElementUIBehaviour.h"
#include "src/bank/BankManager.h"
#include "src/bank/BankTargetElementUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class TargetUIBehaviour;

// The bank window: four tabs, Offers and Packs with the server's target
// tiles, Rubies and Coins with the pack tiles. Opened from all over the game
// with Show; the tab it opens on is drawn as the show begins, from the bank's
// data of that moment.
class BankUIBehaviour : public engine::Component,
                        public BankElementUIBehaviour::IBankWindowUI,
                        public BankTargetElementUIBehaviour::IBankWindowUI,
                        public BaseUIBehaviour::IPreInitialize,
                        public BaseUIBehaviour::IInitialize {
public:
    enum class SelectedTab { None = 0, Offers = 1, Rubies = 2, Coins = 3, Packs = 4 };

    // Opens on the coins tab for "coins", else on the offers tab.
    void Show(const std::string& name_id);

    void Initialize(BaseUIBehaviour& baseUI) override;
    void PreInitialize(BaseUIBehaviour& baseUI) override;

    std::string GetStoreID(int number) override;
    void AnimateIcons(BankElementUIBehaviour& bankElementUI, const MainManager::Item& item) override;
    std::optional<BankManager::Target> GetBankTarget(int number) override;
    void AnimateCountIcon(ItemCountElementUIBehaviour& itemElementUI) override;
    void ForceUpdate() override;

    void BaseUpdateTab(SelectedTab tab);
    void Update() override;

    // A purchase the store did not confirm: a short line under the tiles,
    // gone after a few seconds or with the window.
    engine::Ref<engine::Text> purchaseFailedText;
    static constexpr float kPurchaseFailedSeconds = 3.0f;
    // In the same place while no product is priced (the store's catalogue
    // is empty) and no purchase line shows.
    engine::Ref<engine::Text> pricesMissingText;

    SelectedTab selectedTab() const { return m_SelectedTab; }
    SelectedTab selectedTabDelayed() const { return m_SelectedTabDelayed; }
    const std::vector<engine::Ref<BankElementUIBehaviour>>& elements() const { return m_Elements; }
    const std::vector<engine::Ref<BankTargetElementUIBehaviour>>& targetElements() const { return m_ElementsTarget; }

    engine::Ref<engine::Text> headerText;
    engine::Ref<engine::GameObject> mainPanel, targetPanel;
    engine::Ref<engine::Button> offersButton, rubiesButton, coinsButton, packsButton;
    engine::Ref<engine::Image> offersButtonIcon, rubiesButtonIcon, coinsButtonIcon, packsButtonIcon;

    // Tiles the built-in look makes when the scene brings none.
    static constexpr int kPackTiles = 6;
    static constexpr int kTargetTiles = 3;
    static constexpr int kMaxTargetItems = 4;

private:
    void BuildLook(BaseUIBehaviour& window);
    engine::Button* TabButton(SelectedTab tab) const;

    engine::Ref<BaseUIBehaviour> m_BaseUI;
    std::vector<engine::Ref<BankElementUIBehaviour>> m_Elements;
    std::vector<engine::Ref<BankTargetElementUIBehaviour>> m_ElementsTarget;
    std::optional<std::vector<std::string>> storeIds;
    std::optional<std::vector<BankManager::Target>> targets;
    SelectedTab m_SelectedTab = SelectedTab::None;
    SelectedTab m_SelectedTabDelayed = SelectedTab::None;
    engine::Ref<TargetUIBehaviour> m_SelectedTabTargetUI;
    bool m_Wired = false;
    float m_PurchaseFailedLeft = 0.0f;
    void ShowPurchaseFailed(bool shown, const char* key = "BANK_WINDOW_PURCHASE_FAILED");
    void ShowPricesMissing();
    std::vector<engine::Subscription> m_Subscriptions;
};
