/*
 * Draws one slot of the player's own stand and handles taps on it. OnVirtualNumberSet reads the
 * orders and stores what it found, such as locked, sold out or the unlock price, in members that
 * OnClick and Unlock use later, so a tap starts from the state last drawn. A tap collects the
 * coins of a sold slot, opens the editor for goods on sale, or opens the right-hand window for a
 * free slot. Unlocking spends rubies and asks the stand for an upgrade.
 */
#include "src/features/trade/MarketStandLeftElementUIBehaviour.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/UserData.h"
#include "src/features/trade/MarketStandBehaviour.h"
#include "src/features/trade/MarketStandEditUIBehaviour.h"
#include "src/features/trade/MarketStandLeftUIBehaviour.h"
#include "src/features/trade/MarketStandRightUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/services/AudioManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

// The slot number given here is both the element's position and the order id it looks up. Run this
// once per element: each call adds another click subscription, and a tap would then be handled
// more than once.
void MarketStandLeftElementUIBehaviour::Initialize(MarketStandLeftUIBehaviour& window, int slot) {
    m_Window = &window;
    m_RealNumber = slot;
    BuiltInLook::SetText(soldText.Get(), LocalizationManager::GetText("MARKET_STAND_WINDOW_NODE_SOLD_OUT_TEXT"));
    const engine::Ref<MarketStandLeftElementUIBehaviour> self(this);
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        approve->Initialize([self] {
            if (self) {
                self->Unlock();
            }
        });
    }
    if (engine::Button* button = m_MainButton.Get()) {
        m_Subscriptions.push_back(button->onClick().Subscribe([self] {
            if (self) {
                self->OnClick();
            }
        }));
    }
}

void MarketStandLeftElementUIBehaviour::OnVirtualNumberSet() {
    const int i = m_RealNumber;
    isOnClick = false;
    // Slots count from 0. With 6 usable slots, elements 0 to 5 are open, element 6 offers the
    // unlock price and elements from 7 on are just locked.
    m_IsLocked = i >= MarketStandBehaviour::slots();
    m_Rubies = 0;
    if (i == MarketStandBehaviour::slots()) {
        if (const auto price = MarketStandBehaviour::upgradableBehaviour().upgradeItems(); price && !price->empty()) {
            m_Rubies = price->front().amount();
        }
    }
    const MarketStandBehaviour::Order* order = nullptr;
    if (!m_IsLocked && MarketStandBehaviour::orders()) {
        const auto it = MarketStandBehaviour::orders()->find(i);
        order = it != MarketStandBehaviour::orders()->end() ? &it->second : nullptr;
    }
    m_IsSoldOut = order != nullptr && order->isSoldOut();
    // A sold slot counts as empty here, so its goods are hidden. The price depends only on the
    // order existing and stays visible as the coins to collect.
    m_IsEmpty = order == nullptr || order->isSoldOut() || order->isEmpty();
    if (ItemCountElementUIBehaviour* goods = placedItemCountElementUIBehaviour.Get()) {
        goods->gameObject().SetActive(!m_IsEmpty);
        if (!m_IsEmpty) {
            goods->SetItem(order->item);
        }
    }
    if (ItemCountElementUIBehaviour* price = priceItemCountElementUIBehaviour.Get()) {
        price->gameObject().SetActive(order != nullptr);
        if (order != nullptr) {
            price->SetItem(order->price);
        }
    }
    if (engine::GameObject* mark = promoMark.Get()) {
        mark->SetActive(order != nullptr && !m_IsSoldOut && order->hasPromo());
    }
    if (engine::Button* button = m_MainButton.Get()) {
        button->SetInteractable(!m_IsLocked);
    }
    if (engine::GameObject* group = unlockGroup.Get()) {
        group->SetActive(m_Rubies > 0);
    }
    // The next slot shows this mark as well when no unlock price was found, because m_Rubies is
    // then still 0.
    if (engine::GameObject* mark = lockedMark.Get()) {
        mark->SetActive(m_IsLocked && m_Rubies == 0);
    }
    if (engine::GameObject* group = soldGroup.Get()) {
        group->SetActive(m_IsSoldOut);
    }
    // m_IsSoldOut is true only with an order that has a buyer, so both pointers can be followed
    // here and below.
    m_BuyerUid = m_IsSoldOut ? order->buyer->uid() : std::string();
    if (m_IsSoldOut) {
        // A virtual neighbour has an icon among the game's sprites, while a real player's picture
        // is filled in by the user record. Exactly one of the two images is shown for a sold slot.
        const bool virtualBuyer = std::find(VIRTUAL_NEIGHBOR_UIDS.begin(), VIRTUAL_NEIGHBOR_UIDS.end(), m_BuyerUid) !=
                                  VIRTUAL_NEIGHBOR_UIDS.end();
        if (engine::Image* icon = m_AvaIcon.Get()) {
            icon->gameObject().SetActive(virtualBuyer);
            if (virtualBuyer) {
                icon->SetSprite(MainManagerSprites::LoadSpriteIcon(m_BuyerUid, true));
            }
        }
        if (engine::RawImage* avatar = m_Ava.Get()) {
            avatar->gameObject().SetActive(!virtualBuyer);
            if (!virtualBuyer) {
                order->buyer->SetUserInfo(nullptr, avatar);
            }
        }
    }
    BuiltInLook::SetText(m_UnlockText.Get(), std::to_string(m_Rubies));
}

void MarketStandLeftElementUIBehaviour::OnClick() {
    MarketStandLeftUIBehaviour* window = m_Window.Get();
    MarketStandBehaviour* stand = MarketStandLeftUIBehaviour::Stand();
    if (isOnClick || window == nullptr || window->isHiding || stand == nullptr || m_IsLocked) {
        return;
    }
    if (m_IsSoldOut) {
        ItemCountElementUIBehaviour* price = priceItemCountElementUIBehaviour.Get();
        // Read before collecting: GatherOrder makes the stand raise its change event, and the
        // redraw hides the price of the emptied slot.
        const std::optional<HudUIBehaviour::Icon> icon = price != nullptr ? price->icon() : std::nullopt;
        const int coins = stand->GatherOrder(m_RealNumber);
        // The drawn state can be behind the stand; 0 means there was no sold order left to
        // collect, so no coins fly.
        if (coins <= 0) {
            return;
        }
        const UIManager* ui = UIManager::Singleton();
        if (HudUIBehaviour* hud = ui != nullptr ? ui->hudUI.Get() : nullptr; hud != nullptr && icon) {
            const int flights = MainManager::GetCurrencyCount(coins);
            // If 50 coins gave 3 flights, the calls would pass 0, 0 and 50, which keeps the total
            // right whatever the number of flights.
            for (int n = 0; n < flights; ++n) {
                // The counter moves once, with the last coin.
                hud->InstateMovingWithSize(*icon, n + 1 == flights ? coins : 0, true, false, false, 100.f, false, {});
            }
        }
        if (AudioManager* audio = AudioManager::Singleton()) {
            audio->Play("spread_coins");
        }
        // The stand's change event has redrawn the rows already.
        return;
    }
    const bool onSale = MarketStandBehaviour::orders() && MarketStandBehaviour::orders()->count(m_RealNumber) != 0;
    if (onSale) {
        MarketStandEditUIBehaviour::Open(m_RealNumber);
    } else {
        MarketStandRightUIBehaviour::Open(m_RealNumber);
    }
    // Blocks further taps while the windows change over; the next OnVirtualNumberSet clears it.
    isOnClick = true;
    window->HandOver();
}

// m_Rubies is above 0 only on the first locked slot, so slots can be unlocked only in order. The
// upgrade is asked for only after the rubies are taken; if they can't be, the window hands over
// instead.
void MarketStandLeftElementUIBehaviour::Unlock() {
    MarketStandLeftUIBehaviour* window = m_Window.Get();
    MarketStandBehaviour* stand = MarketStandLeftUIBehaviour::Stand();
    if (window == nullptr || stand == nullptr || m_Rubies <= 0) {
        return;
    }
    if (ProfileManager::TryTakeItem("ruby", m_Rubies, true)) {
        stand->MakeUpgrade();
    } else {
        window->HandOver();
    }
}
