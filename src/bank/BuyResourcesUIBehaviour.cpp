#include "src/bank/BuyResourcesUIBehaviour.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/BankLook.h"
#include "src/bank/BankUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/farm/storage/StoreManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/TextUtil.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

constexpr float kElementPitch = 190.0f;
constexpr engine::Vector2 kElementSize{170.0f, 200.0f};

}  // namespace

int BuyResourcesUIBehaviour::RubyPrice(const std::vector<MainManager::Item>& items) {
    // Summed in 64 bits and held to an int: a huge shortage asks the most
    // rubies, never a wrapped (negative or small) price.
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    std::int64_t rubies = 0;
    for (const MainManager::Item& item : items) {
        if (item.name_id.empty()) {
            continue;
        }
        const auto price = StoreManager::GetInstantPrice(item.name_id);
        if (price && !price->empty()) {
            rubies += static_cast<std::int64_t>(price->front().amount()) * item.amount();
            rubies = std::min(rubies, kMax);
        }
    }
    return static_cast<int>(rubies);
}

bool BuyResourcesUIBehaviour::HasRubyPrice(const std::vector<MainManager::Item>& items) {
    bool any = false;
    for (const MainManager::Item& item : items) {
        if (item.name_id.empty()) {
            continue;
        }
        const auto price = StoreManager::GetInstantPrice(item.name_id);
        if (!price || price->empty() || price->front().amount() <= 0) {
            return false;
        }
        any = true;
    }
    return any;
}

void BuyResourcesUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (!buyButton) {
        BuildLook(window);
    }
}

void BuyResourcesUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    if (!buyButton) {
        BuildLook(window);
    }
    const engine::Ref<BuyResourcesUIBehaviour> self(this);
    if (engine::Button* buy = buyButton.Get()) {
        m_Subscriptions.push_back(buy->onClick().Subscribe([self] {
            if (BuyResourcesUIBehaviour* window = self.Get()) {
                window->Buy();
            }
        }));
    }
    if (engine::Button* back = window.backButton.Get()) {
        // Runs before the window's own close: the back action sees the window
        // still filled, then the close finds nothing left to do.
        m_Subscriptions.push_back(back->onClick().Subscribe([self] {
            if (BuyResourcesUIBehaviour* window = self.Get()) {
                if (auto action = std::exchange(window->m_OnBack, nullptr)) {
                    window->m_OnBuy = nullptr;
                    action();
                }
            }
        }));
    }
}

void BuyResourcesUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();
    engine::GameObject& panel = BankLook::Panel(parent, "Panel", {0.0f, 0.0f}, {1000.0f, 640.0f});
    headerText = BuiltInLook::AddText(panel, "Header", {0.0f, 250.0f}, {860.0f, 80.0f}, 56, BankLook::kTitleInk);
    descriptionText =
        BuiltInLook::AddText(panel, "Description", {0.0f, 160.0f}, {860.0f, 90.0f}, 34, BankLook::kInk);
    engine::GameObject* row = panel.CreateChild("Items");
    BuiltInLook::Place(*row, {0.0f, -10.0f}, {900.0f, kElementSize.y});
    itemsPanel = row;
    engine::Button* buy = BankLook::Button(panel, "BuyButton", {0.0f, -220.0f}, {360.0f, 100.0f}, BankLook::kGreen);
    buyButton = buy;
    buyButtonText = BuiltInLook::AddText(buy->gameObject(), "Caption", {-50.0f, 0.0f}, {240.0f, 80.0f}, 34,
                                         {1.0f, 1.0f, 1.0f, 1.0f});
    priceText = BuiltInLook::AddText(buy->gameObject(), "Price", {100.0f, 0.0f}, {90.0f, 80.0f}, 38,
                                     {1.0f, 1.0f, 1.0f, 1.0f});
    BankLook::Image(buy->gameObject(), "Ruby", {160.0f, 0.0f}, {40.0f, 40.0f}, BankLook::kRuby);
    window.UpdateVisuals();
}

ItemCountElementUIBehaviour& BuyResourcesUIBehaviour::Element(std::size_t index) {
    while (elements.size() <= index || !elements[index]) {
        engine::GameObject* parent = itemsPanel.Get() != nullptr ? itemsPanel.Get() : &gameObject();
        engine::GameObject* root = parent->CreateChild("Item" + std::to_string(elements.size()));
        BuiltInLook::Place(*root, {0.0f, 0.0f}, kElementSize);
        auto* element = root->AddComponent<ItemCountElementUIBehaviour>();
        element->itemImage = BankLook::Image(*root, "Icon", {0.0f, 20.0f}, {140.0f, 140.0f}, {1, 1, 1, 1});
        element->countText =
            BuiltInLook::AddText(*root, "Count", {0.0f, -80.0f}, {170.0f, 44.0f}, 34, BankLook::kInk);
        if (elements.size() <= index) {
            elements.emplace_back(element);
        } else {
            elements[index] = element;
        }
    }
    return *elements[index];
}

void BuyResourcesUIBehaviour::Set(std::string header, std::string description, std::vector<MainManager::Item> items,
                                  std::function<void()> OnBuy, std::function<void()> OnBack, bool isMerged,
                                  std::string buyButtonTextFormat, bool useMovings) {
    if (!baseUI) {
        baseUI = gameObject().GetComponent<BaseUIBehaviour>();
    }
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->CheckIsInitialized();
    }
    m_Items = std::move(items);
    m_OnBuy = std::move(OnBuy);
    m_OnBack = std::move(OnBack);
    m_IsMerged = isMerged;
    m_UseMovings = useMovings;
    m_RubyCount = RubyPrice(m_Items);
    m_OffersToBuy = HasRubyPrice(m_Items);
    if (!m_OffersToBuy) {
        engine::Log::Warning("buy-resources window: a good without a ruby price is not offered");
    }
    if (engine::Button* button = buyButton.Get()) {
        button->gameObject().SetActive(m_OffersToBuy);
    }
    BankLook::SetText(headerText.Get(), header);
    BankLook::SetText(descriptionText.Get(), description);
    BankLook::SetText(buyButtonText.Get(),
                      buyButtonTextFormat.empty() ? std::string() : LocalizationManager::GetText(buyButtonTextFormat));
    BankLook::SetText(priceText.Get(), std::to_string(m_RubyCount));
    // One element per item, centred as a row; the spare ones hidden. An
    // empty entry (a caller's line with nothing to buy) takes no element.
    std::vector<const MainManager::Item*> present;
    for (const MainManager::Item& item : m_Items) {
        if (!item.name_id.empty()) {
            present.push_back(&item);
        }
    }
    const std::size_t shown = present.size();
    for (std::size_t i = 0; i < std::max(shown, elements.size()); ++i) {
        if (i >= shown) {
            if (ItemCountElementUIBehaviour* spare = elements[i].Get()) {
                spare->SetItem(std::nullopt);
            }
            continue;
        }
        ItemCountElementUIBehaviour& element = Element(i);
        const float x = (static_cast<float>(i) - static_cast<float>(shown - 1) * 0.5f) * kElementPitch;
        engine::RectTransform::Of(element.gameObject())->SetAnchoredPosition({x, 0.0f});
        element.gameObject().SetActive(true);
        element.SetItem(*present[i]);
    }
}

BuyResourcesUIBehaviour::MergedPurchase BuyResourcesUIBehaviour::Paid(const std::vector<MainManager::Item>& bought) {
    UIManager* ui = UIManager::Singleton();
    const BuyResourcesUIBehaviour* buy = ui != nullptr ? ui->buyResourcesUI.Get() : nullptr;
    MergedPurchase purchase;
    purchase.rubies = buy != nullptr ? buy->rubyCount() : RubyPrice(bought);
    for (const MainManager::Item& item : bought) {
        if (!item.name_id.empty() && item.amount() > 0) {
            purchase.goods.push_back(item);
        }
    }
    return purchase;
}

void BuyResourcesUIBehaviour::MergedPurchase::Undo() const {
    if (!ProfileManager::TakeItems(goods)) {
        engine::Log::Warning("merged purchase: the bought goods were used before they could go back");
    }
    if (rubies > 0) {
        ProfileManager::AddItem(std::string(MainManager::NAME_ID_RUBY), rubies);
        if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
            hud->OnValuesChanged(std::string(MainManager::NAME_ID_RUBY), true, ProfileManager::rubies(), 0);
        }
    }
}

void BuyResourcesUIBehaviour::Buy() {
    if (m_Items.empty() || !m_OffersToBuy) {
        Close();
        return;
    }
    m_RubyCount = RubyPrice(m_Items);
    if (!ProfileManager::HasItem(MainManager::NAME_ID_RUBY, m_RubyCount)) {
        // Nothing is bought; the bank may bring the rubies, the purchase
        // starts again from the caller.
        m_OnBuy = nullptr;
        m_OnBack = nullptr;
        Close();
        UIManager* ui = UIManager::Singleton();
        if (BankUIBehaviour* bank = ui != nullptr ? ui->bankUI.Get() : nullptr) {
            bank->Show(std::string(MainManager::NAME_ID_RUBY));
        }
        return;
    }
    if (m_RubyCount > 0 && !ProfileManager::TakeItem(std::string(MainManager::NAME_ID_RUBY), m_RubyCount)) {
        engine::Log::Warning("rubies for the purchase could not be taken");
        return;
    }
    if (!m_IsMerged) {
        std::vector<MainManager::Item> bought;
        for (const MainManager::Item& item : m_Items) {
            if (!item.name_id.empty()) {
                bought.push_back(item);
            }
        }
        WWWManager::Singleton().Buy(bought);
        ProfileManager::lastRubyRequestId = WWWRequestManager::lastRequestId;
    }
    ProfileManager::AddItemsIgnoreNull(m_Items, 0);
    if (m_UseMovings) {
        UIManager* ui = UIManager::Singleton();
        if (HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr) {
            for (const engine::Ref<ItemCountElementUIBehaviour>& element : elements) {
                ItemCountElementUIBehaviour* widget = element.Get();
                if (widget == nullptr || !widget->item() || !widget->gameObject().activeInHierarchy()) {
                    continue;
                }
                if (const auto icon = widget->icon()) {
                    hud->InstateMovingWithSize(*icon, widget->item()->amount(), true, false, false, 100.0f, false, {});
                }
            }
        }
    }
    m_OnBack = nullptr;
    // Taken before it runs: the confirmation may fill the window again.
    if (auto confirm = std::exchange(m_OnBuy, nullptr)) {
        confirm();
    }
    Close();
}

void BuyResourcesUIBehaviour::Back() {
    m_OnBuy = nullptr;
    if (auto action = std::exchange(m_OnBack, nullptr)) {
        action();
    }
    Close();
}

void BuyResourcesUIBehaviour::Close() {
    if (BaseUIBehaviour* window = baseUI.Get(); window != nullptr && window->isActive() && !window->isHiding()) {
        window->Hide();
    }
}
