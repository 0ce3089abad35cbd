/*
 * Drives one row of the island market: binds it to a trade slot, paints it from the slot's
 * reputation and rest time, and runs the exchange and the ruby speedup. Binding resets the row and
 * paints it in full; after that the per-frame update only ticks the rest text and reopens the row
 * when the rest ends. Both actions take the payment locally, send a request, and leave the change
 * of the slot's rest time to the answer. The row does not own its slot, only points into the
 * island's trade list, so each answer looks the slot up again before writing to it. Initialize has
 * to come first, because the island is reached through the window it stores.
 */
#include "src/features/trade/IslandMarketElementUIBehaviour.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/features/trade/IslandMarketUIBehaviour.h"
#include "src/features/trade/TradeHelpers.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerFormatters.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

using trade_helpers::Hud;
using trade_helpers::SetText;

template <typename T>
void Show(const engine::Ref<T>& part, bool shown) {
    BuiltInLook::SetShown(part.Get(), shown);
}

// A part that is not set is passed over, so a row can do without some of its controls.
template <typename T>
void Interactable(const engine::Ref<T>& button, bool value) {
    if (T* control = button.Get()) {
        control->SetInteractable(value);
    }
}

// Rounds down to the whole second, so 1000.7 gives 1000 and the result never lies ahead of the
// clock.
int WholeNow() { return static_cast<int>(std::floor(TimeManager::time())); }

// The slot a trade was sent for, while its island still holds it: the row
// may show another slot by the time the answer comes, or the records may be
// gone.
TreasureIslandBehaviour::TradeItem* HeldSlot(const TreasureIslandBehaviour::Data* island,
                                             const TreasureIslandBehaviour::TradeItem* slot) {
    for (const auto& held : TreasureIslandBehaviour::islandList()) {
        // Both arguments are compared only as addresses and never read through, so they may point
        // at records that no longer exist.
        if (held.get() != island) {
            continue;
        }
        // The loop takes references: the address of a copy would never match the slot that was
        // sent.
        for (TreasureIslandBehaviour::TradeItem& candidate : held->tradeList) {
            if (&candidate == slot) {
                return &candidate;
            }
        }
    }
    return nullptr;
}

}  // namespace

void IslandMarketElementUIBehaviour::Initialize(IslandMarketUIBehaviour& window) {
    m_Window = &window;
    // The list is emptied first, so after a repeated call it holds one set of subscriptions and
    // not two.
    m_Subscriptions.clear();
    const engine::Ref<IslandMarketElementUIBehaviour> self(this);
    // The outer lambda runs only inside this method and can capture by reference. The inner one is
    // called on later clicks, so it copies the member pointer and a reference to the row, which it
    // checks each time.
    const auto wire = [&](engine::Button* button, void (IslandMarketElementUIBehaviour::*action)()) {
        if (button != nullptr) {
            m_Subscriptions.push_back(button->onClick().Subscribe([self, action] {
                if (IslandMarketElementUIBehaviour* row = self.Get()) {
                    (row->*action)();
                }
            }));
        }
    };
    wire(exchangeButton.Get(), &IslandMarketElementUIBehaviour::Exchange);
    wire(nodeButton.Get(), &IslandMarketElementUIBehaviour::OnNodeClick);
    // Speedup is reached through the approve component's callback, not through a click wired here;
    // this class only shows and hides speedupButton.
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        approve->Initialize([self] {
            if (IslandMarketElementUIBehaviour* row = self.Get()) {
                row->Speedup();
            }
        });
    }
}

bool IslandMarketElementUIBehaviour::isBlockedByReputation() const {
    // A requirement of 0 or less never blocks, and neither does a row without a window or an
    // island. With 30 required, 29 collected keeps the slot closed and 30 opens it.
    const IslandMarketUIBehaviour* window = m_Window.Get();
    const TreasureIslandBehaviour::Data* island = window != nullptr ? window->currentIslandData : nullptr;
    return m_Data != nullptr && island != nullptr && m_Data->reputationRequire >= 1 &&
           island->reputationCollected < m_Data->reputationRequire;
}

bool IslandMarketElementUIBehaviour::isResting() const {
    // buyEST is the second in which the rest ends. The comparison is strict and keeps the
    // fraction: with buyEST 500 the slot rests at 499.9 and is open at 500.0.
    return m_Data != nullptr && TimeManager::time() < static_cast<double>(m_Data->buyEST);
}

bool IslandMarketElementUIBehaviour::Shown() const {
    const IslandMarketUIBehaviour* window = m_Window.Get();
    return window != nullptr && window->baseUI && window->baseUI->isActive();
}

// --- binding ---------------------------------------------------------------------------

void IslandMarketElementUIBehaviour::data(TreasureIslandBehaviour::TradeItem* value) {
    m_Data = value;
    // These two flags describe requests sent for the slot shown before. The slot's own tradeSent
    // is left alone, so binding the same slot again does not allow a second trade while the first
    // is unanswered.
    isOnExchange = false;
    isOnSpeedup = false;
    gameObject().SetActive(value != nullptr);
    if (value == nullptr) {
        return;
    }
    // The product may be absent; the name is then blank and the cell is handed the empty item.
    const std::optional<MainManager::Item>& received = value->exchangeMCD;
    SetText(itemText, received ? LocalizationManager::GetTextByNameId(received->name_id) : std::string());
    if (ItemCountElementUIBehaviour* cell = itemCountElement.Get()) {
        cell->SetItem(received);
    }
    SetText(itemReputationText,
            LocalizationManager::GetText("ISLAND_MARKET_WINDOW_NODE_MATERIAL_BONUS_COUNT", value->reputationBonus));
    SetText(speedupButtonText, LocalizationManager::GetText("ISLAND_MARKET_WINDOW_NODE_SPEEDUP_BUTTON"));
    SetText(speedupButtonCountText,
            LocalizationManager::GetText("ISLAND_MARKET_WINDOW_NODE_SPEEDUP_COST_BUTTON", value->speedupCost));
    // Two layouts are served: a cell with its own button takes the whole item, otherwise a plain
    // image takes just the icon, or the null sprite when the slot asks for no goods.
    if (ItemCountElementUIBehaviour* need = itemNeedElement.Get(); need != nullptr && need->itemButton) {
        need->SetItem(value->needToExchangeMCD);
    } else if (engine::Image* from = itemImageFrom.Get()) {
        from->SetSprite(value->needToExchangeMCD ? MainManagerSprites::LoadSpriteIcon(value->needToExchangeMCD->name_id)
                                                 : MainManagerSprites::nullSprite());
    }
    UpdateParams();
}

void IslandMarketElementUIBehaviour::UpdateParams() {
    if (m_Data == nullptr) {
        return;
    }
    if (RubyApproveBehaviour* approve = rubyApproveBehaviour.Get()) {
        approve->ResetState();
    }
    const IslandMarketUIBehaviour* window = m_Window.Get();
    // The window's flag has to be current here, which is why the window works it out before it
    // repaints its rows.
    Show(reputationImage, window != nullptr && window->isNeedCollectReputation && m_Data->reputationBonus > 0);
    // The row is first put in its open look, and the branches below change only what differs. A
    // repaint therefore leaves nothing over from the earlier state.
    isOverTextNeedToShow = false;
    isOverTextDontHide = false;
    Show(overItemText, false);
    Show(speedupButton, false);
    Show(exchangeButton, true);
    const bool blocked = isBlockedByReputation();
    // Reputation is tested before rest, so a slot that is both closed and resting shows no
    // countdown and offers no speedup. The reason is only stored here; the text over the item
    // stays hidden, and a tap on the node brings the reason up.
    if (blocked) {
        isOverTextNeedToShow = true;
        isOverTextDontHide = true;
        overItemTextString =
            LocalizationManager::GetText("ISLAND_MARKET_WINDOW_NODE_BLOCK_BY_REPUTATION", m_Data->reputationRequire);
        SetText(overItemText, overItemTextString);
    } else if (isResting()) {
        // This flag also tells Update that there is a closed look to undo once the rest is over.
        isOverTextDontHide = true;
        SetText(overItemText, RestText());
        Show(overItemText, true);
        Show(speedupButton, true);
        Show(exchangeButton, false);
    }
    SetText(exchangeButtonText, LocalizationManager::GetText("ISLAND_MARKET_WINDOW_NODE_EXCHANGE_BUTTON"));
    const std::optional<MainManager::Item>& need = m_Data->needToExchangeMCD;
    // Reads as held over needed, for example 3/10 when the player has 3 of the 10 goods asked for.
    SetText(itemFromCountText, need ? std::to_string(ProfileManager::ItemCount(need->name_id)) + "/" +
                                          std::to_string(need->amount())
                                    : std::string("0/0"));
    if (TargetUIBehaviour* node = nodeTargetUI.Get()) {
        node->SetState(isOverTextDontHide ? TargetUIBehaviour::State::Disabled : TargetUIBehaviour::State::Normal);
    }
    // Holding enough goods is not part of this test. A player who is short can still tap, and
    // Exchange deals with the refusal.
    const bool canExchange = !isOverTextDontHide && need.has_value();
    Interactable(exchangeButton, canExchange);
    Interactable(nodeButton, isOverTextDontHide);
    // The arrow follows the button, which a rest hides. The button's own switch is read because
    // the window may still be off while its rows are filled.
    if (engine::Button* exchange = exchangeButton.Get()) {
        Show(arrowImage, exchange->gameObject().activeSelf());
    }
    if (ItemCountElementUIBehaviour* cell = itemNeedElement.Get()) {
        Interactable(cell->itemButton, !blocked);
    }
    // Has to come after the button is enabled or disabled above, since the look is chosen from
    // that state.
    UpdateExchangeButton();
}

void IslandMarketElementUIBehaviour::UpdateExchangeButton() {
    // Picks one of three looks: disabled, pulsing when the goods are held, or normal and still
    // when they are short. It reads m_Data without a check, so callers make sure a slot is bound.
    engine::Button* button = exchangeButton.Get();
    if (button == nullptr) {
        return;
    }
    TargetUIBehaviour* look = exchangeButtonTargetUI.Get();
    engine::Animation* pulse = exchangeButtonAnimation.Get();
    if (!button->interactable()) {
        if (pulse != nullptr) {
            pulse->Stop();
        }
        // A pulse stopped midway can leave the button enlarged or shrunk, so its scale is put back
        // to 1.
        engine::Transform::Of(button->gameObject())->SetLocalScale({1.0f, 1.0f, 1.0f});
        if (look != nullptr) {
            look->SetState(TargetUIBehaviour::State::Disabled);
        }
        return;
    }
    if (m_Data->needToExchangeMCD && ProfileManager::HasItem(*m_Data->needToExchangeMCD)) {
        // A pulse already running is left to go on; starting it at every repaint would make it
        // jump back to its beginning.
        if (pulse != nullptr && !pulse->IsPlaying(kExchangeAnimation)) {
            pulse->Play(kExchangeAnimation);
        }
        if (look != nullptr) {
            look->SetState(TargetUIBehaviour::State::Normal);
        }
        return;
    }
    if (pulse != nullptr) {
        pulse->Stop();
    }
    engine::Transform::Of(button->gameObject())->SetLocalScale({1.0f, 1.0f, 1.0f});
    if (look != nullptr) {
        look->SetState(TargetUIBehaviour::State::Normal);
    }
}

std::string IslandMarketElementUIBehaviour::RestText() const {
    // With buyEST 500 and the clock at 440.0 the formatter gets 60 seconds. Both callers ask only
    // while the slot rests, so the difference is above zero.
    return LocalizationManager::GetText(
        "ISLAND_MARKET_WINDOW_NODE_BLOCK_BY_TIME",
        MainManager::SecondsAuto2MaxNoLeadingZeroes(static_cast<double>(m_Data->buyEST) - TimeManager::time()));
}

// --- every frame -------------------------------------------------------------------------

void IslandMarketElementUIBehaviour::Update() {
    // A slot closed by reputation also has isOverTextDontHide set, so without this exit the second
    // branch below would open its look in the shown window.
    if (m_Data == nullptr || (Shown() && isBlockedByReputation())) {
        return;
    }
    if (isResting()) {
        Show(overItemText, true);
        SetText(overItemText, RestText());
    } else if (isOverTextDontHide) {
        // Clearing the flag makes this branch run once for each rest, not in every frame. The
        // steps bring the row to the open look without a full repaint.
        isOverTextDontHide = false;
        Show(overItemText, false);
        Show(speedupButton, false);
        Show(exchangeButton, true);
        Interactable(exchangeButton, m_Data->needToExchangeMCD.has_value());
        Interactable(nodeButton, false);
        Show(arrowImage, true);
        if (TargetUIBehaviour* node = nodeTargetUI.Get()) {
            node->SetState(TargetUIBehaviour::State::Normal);
        }
        UpdateExchangeButton();
    }
}

// --- trading -------------------------------------------------------------------------------

void IslandMarketElementUIBehaviour::Exchange() {
    // The goods, the product and the reputation change hands at once, before the server answers;
    // the answer only ends the sent state and starts the rest.
    IslandMarketUIBehaviour* window = m_Window.Get();
    TreasureIslandBehaviour::Data* island = window != nullptr ? window->currentIslandData : nullptr;
    // Only an open slot with goods to give trades, whatever the buttons say.
    if (isOnExchange || m_Data == nullptr || island == nullptr || !m_Data->needToExchangeMCD ||
        m_Data->tradeSent || isBlockedByReputation() || isResting()) {
        return;
    }
    // When the goods cannot be taken nothing has been marked or sent yet, so the market just
    // closes. The curtain flag is raised before Hide so that it is already set when hiding begins.
    if (!ProfileManager::TryTakeItem(*m_Data->needToExchangeMCD, true)) {
        MainManager::block_curtain_hide = true;
        window->Hide();
        return;
    }
    // Two marks stop a second trade: isOnExchange belongs to the row and is lost when it is bound
    // again, while tradeSent stays with the slot until the answer.
    isOnExchange = true;
    m_Data->tradeSent = true;
    const engine::Ref<IslandMarketElementUIBehaviour> self(this);
    // The slot is remembered by address because m_Data may point elsewhere when the answer
    // arrives.
    TreasureIslandBehaviour::TradeItem* const traded = m_Data;
    WWWManager::Singleton().Island_Trade(
        island->serverIslandSname, m_Data->serverIndex,
        [self, island, traded](const engine::JSONNode&) {
            OnExchangeAnswer(self.Get(), HeldSlot(island, traded));
        },
        *m_Data->needToExchangeMCD, m_Data->exchangeMCD.value_or(MainManager::Item("", 0)));
    if (m_Data->exchangeMCD) {
        ProfileManager::AddItem(*m_Data->exchangeMCD);
    }
    HudUIBehaviour* hud = Hud();
    if (m_Data->reputationBonus > 0 && window->isNeedCollectReputation) {
        // Added before any refresh, since the refresh decides from this total whether the goal is
        // reached. At 95 of 100 a bonus of 10 gives 105, and the refresh then opens the
        // announcement.
        island->reputationCollected += m_Data->reputationBonus;
        const engine::Ref<IslandMarketUIBehaviour> owner(window);
        const auto refresh = [owner] {
            if (IslandMarketUIBehaviour* market = owner.Get()) {
                market->UpdateReputationProgress(false);
            }
        };
        engine::Image* from = reputationImage.Get();
        engine::Image* to = window->reputationImage.Get();
        // The refresh runs in either case: handed to the flying icon if one was launched, or
        // called directly below when a part is absent or the launch returns null.
        if (hud != nullptr && from != nullptr && to != nullptr &&
            hud->InstateMovingBase(TreasureIslandBehaviour::iconIslandReputation, &from->rectTransform(),
                                   &to->rectTransform(), true, false, true, refresh, {1.0f, 1.0f}, false,
                                   1.0f) != nullptr) {
            // The bar moves when the icon lands.
        } else {
            refresh();
        }
    } else {
        // Needed even without new reputation: the goods just spent may be asked for by other rows
        // too, and this call repaints the held counts of them all.
        window->UpdateReputationProgress(false);
    }
    if (m_Data->exchangeMCD && hud != nullptr) {
        engine::Image* icon = itemImage.Get();
        hud->InstateMovingWithSize(m_Data->exchangeMCD->name_id, icon != nullptr ? &icon->rectTransform() : nullptr,
                                   true, false);
    }
}

void IslandMarketElementUIBehaviour::OnExchangeAnswer(IslandMarketElementUIBehaviour* row,
                                                       TreasureIslandBehaviour::TradeItem* traded) {
    if (traded == nullptr) {
        return;
    }
    // Cleared on the slot even when the row is gone or shows another one; otherwise the slot could
    // not trade again.
    traded->tradeSent = false;
    // The rest starts when the answer comes, from its whole second.
    if (TimeManager::time() > static_cast<double>(traded->buyEST)) {
        // With an interval of 60 and an answer at 1000.7 this gives 1000 + 60 - 1 = 1059. A rest
        // still running when the answer comes is not moved.
        traded->buyEST = WholeNow() + traded->tradeInterval - 1;
    }
    // A row bound to another slot in the meantime had its flags reset by that binding and must not
    // be repainted for this one.
    if (row != nullptr && row->m_Data == traded) {
        row->isOnExchange = false;
        row->UpdateParams();
    }
}

void IslandMarketElementUIBehaviour::OnNodeClick() {
    // The node button is also enabled during a rest, but only a reputation block has a reason to
    // show, and UpdateParams must have stored it first.
    if (m_Data == nullptr || !isBlockedByReputation() || overItemTextString.empty()) {
        return;
    }
    HudUIBehaviour* hud = Hud();
    engine::Image* icon = itemImage.Get();
    if (hud != nullptr && icon != nullptr) {
        hud->InstateFlyingWithOffset(overItemTextString, &icon->gameObject(),
                                     LocalizationManager::isCJKLang() ? 35 : 40, 2.0f);
    }
}

void IslandMarketElementUIBehaviour::Speedup() {
    IslandMarketUIBehaviour* window = m_Window.Get();
    TreasureIslandBehaviour::Data* island = window != nullptr ? window->currentIslandData : nullptr;
    if (m_Data == nullptr || island == nullptr) {
        return;
    }
    // The rest may have run out before the purchase was confirmed. The row is then repainted as
    // open and no rubies are taken.
    if (!isResting()) {
        UpdateParams();
        return;
    }
    // Stops a second confirmation from paying again while the first request is unanswered.
    if (isOnSpeedup) {
        return;
    }
    if (!ProfileManager::TryTakeItem("ruby", m_Data->speedupCost, true)) {
        MainManager::block_curtain_hide = true;
        window->Hide();
        return;
    }
    isOnSpeedup = true;
    const engine::Ref<IslandMarketElementUIBehaviour> self(this);
    TreasureIslandBehaviour::TradeItem* const spedUp = m_Data;
    WWWManager::Singleton().Island_TradeSpeedup(island->serverIslandSname, m_Data->serverIndex,
                                                [self, island, spedUp](const engine::JSONNode&) {
                                                    OnSpeedupAnswer(self.Get(), HeldSlot(island, spedUp));
                                                });
}

void IslandMarketElementUIBehaviour::OnSpeedupAnswer(IslandMarketElementUIBehaviour* row,
                                                      TreasureIslandBehaviour::TradeItem* spedUp) {
    if (spedUp == nullptr) {
        return;
    }
    // The rest ends at the current whole second: an answer at 1000.7 sets 1000, which is already
    // past, so the repaint below finds the slot open.
    spedUp->buyEST = WholeNow();
    if (row != nullptr && row->m_Data == spedUp) {
        row->isOnSpeedup = false;
        row->UpdateParams();
    }
}
