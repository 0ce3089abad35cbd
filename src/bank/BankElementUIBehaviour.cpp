/*
 * Fills one pack tile from the store id its window gives for the tile's number, and starts a
 * purchase when the button is clicked. Initialize has to come first, since it stores the number
 * and the window that UpdateValues asks. A confirmed purchase comes back from BankManager through
 * OnPurchaseSuccess, which hands the item parsed by the last UpdateValues to the window.
 */
#include "src/bank/BankElementUIBehaviour.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/core/Settings.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"

void BankElementUIBehaviour::Initialize(int number, IBankWindowUI* windowUI) {
    m_Number = number;
    bankWindowUI = windowUI;
    BuiltInLook::SetText(popularText.Get(), LocalizationManager::GetText("BANK_WINDOW_POPULAR"));
    BuiltInLook::SetText(bestText.Get(), LocalizationManager::GetText("BANK_WINDOW_BEST"));
    // A later call may change the number, the window and the texts, but the click is subscribed
    // once; a second subscription would call Purchase twice for one tap.
    if (m_Wired) {
        return;
    }
    m_Wired = true;
    if (engine::Button* buy = button.Get()) {
        const engine::Ref<BankElementUIBehaviour> self(this);
        m_Subscriptions.push_back(buy->onClick().Subscribe([self] {
            if (BankElementUIBehaviour* tile = self.Get()) {
                BankManager::Purchase(*tile);
            }
        }));
    }
}

void BankElementUIBehaviour::UpdateValues() {
    m_StoreId = bankWindowUI != nullptr ? bankWindowUI->GetStoreID(m_Number) : std::string();
    // The count stands between the first and second underscore: "ruby_100_x" is cut to "100_x" and
    // then to "100", giving 100.
    const std::string::size_type cut = m_StoreId.find('_');
    std::optional<int> count;
    if (cut != std::string::npos) {
        std::string second = m_StoreId.substr(cut + 1);
        second = second.substr(0, second.find('_'));
        int value = 0;
        const auto [end, error] = std::from_chars(second.data(), second.data() + second.size(), value);
        // The whole part has to be a number that fits an int; "12a" leaves the count empty, and
        // the tile then shows neither picture nor count.
        if (error == std::errc() && end == second.data() + second.size() && !second.empty()) {
            count = value;
        }
    }
    if (count) {
        const std::string name = m_StoreId.substr(0, cut);
        m_Item = MainManager::Item(name, *count);
        // Picture names count from 1, so tile number 0 of "ruby_100" loads "ruby_1".
        ItemCountElementUIBehaviour::LoadIcon(itemImage.Get(), name + "_" + std::to_string(m_Number + 1), "");
        BuiltInLook::SetText(countText.Get(), MainManager::SplitBy3(*count));
    } else {
        m_Item.reset();
        ItemCountElementUIBehaviour::LoadIcon(itemImage.Get(), "", "");
        BuiltInLook::SetText(countText.Get(), "");
    }
    const std::string price = BankManager::GetProductPriceString(m_StoreId);
    if (!price.empty()) {
        BuiltInLook::SetText(priceText.Get(), price);
    }
    if (engine::Button* buy = button.Get()) {
        // No price means the store's catalogue has not come or lacks the product, so there is
        // nothing to buy yet.
        buy->gameObject().SetActive(!price.empty());
    }
    const MainManager::Settings* settings = MainManager::settings.get();
    const bool popular = settings != nullptr && settings->bank_popular_number == m_Number + 1;
    const bool best = settings != nullptr && settings->bank_best_number == m_Number + 1;
    BuiltInLook::SetShown(popularText.Get(), popular);
    BuiltInLook::SetShown(bestText.Get(), best);
    if (engine::Text* text = popularText.Get(); text != nullptr && text->gameObject().parent() != nullptr) {
        text->gameObject().parent()->SetActive(popular || best);
    }
    if (engine::Outline* frame = outline.Get()) {
        frame->SetEnabled(best);
    }
}

void BankElementUIBehaviour::OnPurchaseSuccess() {
    if (bankWindowUI != nullptr && m_Item) {
        bankWindowUI->AnimateIcons(*this, *m_Item);
    }
}

bool BankElementUIBehaviour::IsVisible() { return gameObject().activeInHierarchy(); }
