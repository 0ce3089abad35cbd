#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "src/bank/BankManager.h"
#include "src/core/Item.h"

namespace engine {
class Button;
class Image;
class Outline;
class Text;
}  // namespace engine

// One ruby or coin pack of the bank: its picture, count, price and the
// popular and best badges the settings name.
class BankElementUIBehaviour : public engine::Component, public IBankElement {
public:
    // What a pack tile asks of the window it stands in.
    class IBankWindowUI {
    public:
        virtual ~IBankWindowUI() = default;
        virtual std::string GetStoreID(int number) = 0;
        virtual void AnimateIcons(BankElementUIBehaviour& bankElementUI, const MainManager::Item& item) = 0;
    };

    void Initialize(int number, IBankWindowUI* windowUI);
    void UpdateValues();

    std::string GetOfferId() override { return m_StoreId; }
    void OnPurchaseSuccess() override;
    bool IsVisible() override;

    int number() const { return m_Number; }
    const std::optional<MainManager::Item>& item() const { return m_Item; }

    engine::Ref<engine::Image> itemImage;
    engine::Ref<engine::Outline> outline;
    engine::Ref<engine::Text> countText, priceText, popularText, bestText;
    engine::Ref<engine::Button> button;

private:
    int m_Number = 0;
    std::string m_StoreId;
    std::optional<MainManager::Item> m_Item;
    IBankWindowUI* bankWindowUI = nullptr;
    bool m_Wired = false;
    std::vector<engine::Subscription> m_Subscriptions;
};
