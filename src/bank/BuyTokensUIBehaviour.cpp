#include "src/bank/BuyTokensUIBehaviour.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/bank/BankLook.h"
#include "src/bank/BankUIBehaviour.h"
#include "src/bank/BuyResourcesUIBehaviour.h"
#include "src/core/MainManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/TextUtil.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/UIWindowTable.h"

void BuyTokensUIBehaviour::Set(const MainManager::Item& shortfall) {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->buyTokensUI.Get() : nullptr;
    BuyTokensUIBehaviour* tokens = window != nullptr ? window->gameObject().GetComponent<BuyTokensUIBehaviour>() : nullptr;
    if (tokens == nullptr) {
        engine::Log::Warning("no token window to offer ", shortfall.name_id);
        return;
    }
    tokens->Fill(shortfall);
    ui->Show(window->gameObject().name());
}

void BuyTokensUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (!buyButton) {
        BuildLook(window);
    }
}

void BuyTokensUIBehaviour::Initialize(BaseUIBehaviour& window) {
    baseUI = &window;
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    if (!buyButton) {
        BuildLook(window);
    }
    const engine::Ref<BuyTokensUIBehaviour> self(this);
    if (engine::Button* buy = buyButton.Get()) {
        m_Subscriptions.push_back(buy->onClick().Subscribe([self] {
            if (BuyTokensUIBehaviour* window = self.Get()) {
                window->Buy();
            }
        }));
    }
}

void BuyTokensUIBehaviour::BuildLook(BaseUIBehaviour& window) {
    engine::GameObject* body = window.gameObject().FindChild(UIWindowTable::kWindowBody);
    engine::GameObject& parent = body != nullptr ? *body : window.gameObject();
    engine::GameObject& panel = BankLook::Panel(parent, "Panel", {0.0f, 0.0f}, {760.0f, 560.0f});
    headerText = BuiltInLook::AddText(panel, "Header", {0.0f, 210.0f}, {680.0f, 80.0f}, 56, BankLook::kTitleInk);
    iconImage = BankLook::Image(panel, "Icon", {0.0f, 40.0f}, {180.0f, 180.0f}, {1, 1, 1, 1});
    countText = BuiltInLook::AddText(panel, "Count", {0.0f, -90.0f}, {300.0f, 60.0f}, 44, BankLook::kInk);
    engine::Button* buy = BankLook::Button(panel, "BuyButton", {0.0f, -200.0f}, {300.0f, 96.0f}, BankLook::kGreen);
    buyButton = buy;
    priceText = BuiltInLook::AddText(buy->gameObject(), "Price", {-20.0f, 0.0f}, {200.0f, 80.0f}, 40,
                                     {1.0f, 1.0f, 1.0f, 1.0f});
    BankLook::Image(buy->gameObject(), "Ruby", {100.0f, 0.0f}, {40.0f, 40.0f}, BankLook::kRuby);
    window.UpdateVisuals();
}

void BuyTokensUIBehaviour::Fill(const MainManager::Item& shortfall) {
    if (!baseUI) {
        baseUI = gameObject().GetComponent<BaseUIBehaviour>();
    }
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->CheckIsInitialized();
    }
    m_Item = shortfall;
    m_RubyCount = BuyResourcesUIBehaviour::RubyPrice({shortfall});
    BankLook::SetText(headerText.Get(), LocalizationManager::GetTextByNameId(shortfall.name_id));
    BankLook::SetText(countText.Get(), "x" + std::to_string(shortfall.amount()));
    BankLook::SetText(priceText.Get(), std::to_string(m_RubyCount));
    ItemCountElementUIBehaviour::LoadIcon(iconImage.Get(), shortfall.name_id, "");
}

void BuyTokensUIBehaviour::Buy() {
    if (!m_Item || m_Item->amount() < 1) {
        return;
    }
    BaseUIBehaviour* window = baseUI.Get();
    if (!ProfileManager::HasItem(MainManager::NAME_ID_RUBY, m_RubyCount)) {
        if (window != nullptr) {
            window->Hide();
        }
        UIManager* ui = UIManager::Singleton();
        if (BankUIBehaviour* bank = ui != nullptr ? ui->bankUI.Get() : nullptr) {
            bank->Show(std::string(MainManager::NAME_ID_RUBY));
        }
        return;
    }
    if (m_RubyCount > 0 && !ProfileManager::TakeItem(std::string(MainManager::NAME_ID_RUBY), m_RubyCount)) {
        return;
    }
    const MainManager::Item bought = *m_Item;
    WWWManager::Singleton().Buy({bought});
    ProfileManager::lastRubyRequestId = WWWRequestManager::lastRequestId;
    ProfileManager::AddItem(bought);
    m_Item.reset();
    if (window != nullptr) {
        window->Hide();
    }
}
