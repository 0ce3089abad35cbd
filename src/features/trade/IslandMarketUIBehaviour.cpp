/*
 * Fills and refreshes the market window of the visited island and hands over to the announcement
 * window when a trade reaches the reputation goal. Filling first waits for the island's
 * background, then binds each row to a trade slot and refreshes the reputation bar. Rows call back
 * into that same refresh after a trade, so the bar, the slots' closed state and the handover are
 * all decided in one place. The current island pointer is shared with the rows and also tells a
 * late background load whether its island is still wanted.
 */
#include "src/features/trade/IslandMarketUIBehaviour.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/core/MainManager.h"
#include "src/features/trade/IslandMarketElementUIBehaviour.h"
#include "src/features/trade/IslandMarketSlotUnlockedUIBehaviour.h"
#include "src/features/trade/IslandWindowLook.h"
#include "src/features/trade/TradeHelpers.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/HintUIBehaviour.h"
#include "src/ui/TargetUIBehaviour.h"
#include "src/ui/UIManager.h"

namespace {

using trade_helpers::SetText;

}  // namespace

IslandMarketUIBehaviour* IslandMarketUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->islandMarketUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<IslandMarketUIBehaviour>() : nullptr;
}

void IslandMarketUIBehaviour::Set(TreasureIslandBehaviour::Data* data) {
    IslandMarketUIBehaviour* window = Current();
    if (window == nullptr) {
        engine::Log::Warning("IslandMarketUIBehaviour: no market window to fill");
        return;
    }
    if (data != nullptr) {
        window->Fill(*data);
    }
}

// --- start-up ------------------------------------------------------------------------

void IslandMarketUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // An empty row list means the window has no body yet; filled rows are kept and not built
    // again.
    if (m_Elements.empty()) {
        IslandWindowLook::BuildMarket(*this, window);
    }
}

void IslandMarketUIBehaviour::Initialize(BaseUIBehaviour& window) {
    // Start-up runs once, so that the buttons, the hide callback and the rows are not wired twice.
    if (m_Bound) {
        return;
    }
    m_Bound = true;
    baseUI = &window;
    if (m_Elements.empty()) {
        IslandWindowLook::BuildMarket(*this, window);
    }
    const engine::Ref<IslandMarketUIBehaviour> self(this);
    if (engine::Button* back = window.backButton.Get()) {
        m_Subscriptions.push_back(back->onClick().Subscribe([self] {
            if (IslandMarketUIBehaviour* owner = self.Get()) {
                owner->Hide();
            }
        }));
    }
    // The island's background is the biggest picture of the window: it goes
    // when the window has gone.
    m_Subscriptions.push_back(window.HideCallback.Subscribe([self] {
        if (IslandMarketUIBehaviour* owner = self.Get()) {
            if (engine::Image* background = owner->backgroundImage.Get()) {
                background->SetSprite(nullptr);
            }
        }
    }));
    SetText(reputationTitleText, LocalizationManager::GetText("ISLAND_MARKET_WINDOW_REPUTATION_TEXT"));
    // The rows get their window here, before any slot is bound; without it they could not reach
    // the island or its reputation.
    for (const engine::Ref<IslandMarketElementUIBehaviour>& row : m_Elements) {
        if (IslandMarketElementUIBehaviour* element = row.Get()) {
            element->Initialize(*this);
        }
    }
    if (TargetUIBehaviour* icon = reputationTargetUI.Get()) {
        // The window, the hint and the icon are looked up when the hint is asked for, as each may
        // be gone or replaced by then.
        icon->OnHintShow = [self] {
            IslandMarketUIBehaviour* owner = self.Get();
            UIManager* ui = UIManager::Singleton();
            HintUIBehaviour* hint = ui != nullptr ? ui->hintUI.Get() : nullptr;
            TargetUIBehaviour* target = owner != nullptr ? owner->reputationTargetUI.Get() : nullptr;
            if (hint != nullptr && target != nullptr) {
                hint->Activate(TreasureIslandBehaviour::iconIslandReputation,
                               engine::RectTransform::Of(target->gameObject()), false, false);
            }
        };
    }
}

// --- filling -------------------------------------------------------------------------

void IslandMarketUIBehaviour::Fill(TreasureIslandBehaviour::Data& data) {
    // The rows must be built and wired before slots are bound to them, and this start-up check
    // sees to it.
    if (BaseUIBehaviour* window = gameObject().GetComponent<BaseUIBehaviour>()) {
        window->CheckIsInitialized();
    }
    // Set before the routine starts, because the routine compares it with its own island after the
    // wait.
    currentIslandData = &data;
    // The window is still off while it is filled: the routine is the
    // scheduler's, and reaches the window through a reference.
    engine::RoutineScheduler::Stop(m_Filling);
    m_Filling = engine::RoutineScheduler::Start(Filling(engine::Ref<IslandMarketUIBehaviour>(this), &data));
}

// Both parameters are taken by value, so the coroutine keeps its own copies across the wait.
engine::Routine IslandMarketUIBehaviour::Filling(engine::Ref<IslandMarketUIBehaviour> self,
                                                 TreasureIslandBehaviour::Data* data) {
    engine::Ref<engine::Image> background = self->backgroundImage;
    co_await MainManagerSprites::LoadSpriteBaseAsync("uiIslandMarketWindowBkg" + std::to_string(data->index),
                                                     "WindowBackgrounds", background, std::string(), false);
    // The reference is read again after the wait, since the window may have been destroyed during
    // the load.
    IslandMarketUIBehaviour* window = self.Get();
    // The window may have been filled for another island meanwhile.
    if (window == nullptr || window->currentIslandData != data) {
        co_return;
    }
    window->Bind(*data);
}

void IslandMarketUIBehaviour::Bind(TreasureIslandBehaviour::Data& data) {
    SetText(titleText, data.islandLocalizedTitle());
    SetText(descriptionText, LocalizationManager::GetText(data.islandLocaleMarketDesc));
    SetText(characterNameText, LocalizationManager::GetText(data.islandLocaleTraderName));
    // A row beyond the island's slots has nothing to offer: it stays hidden.
    for (std::size_t k = 0; k < m_Elements.size(); ++k) {
        if (IslandMarketElementUIBehaviour* row = m_Elements[k].Get()) {
            // With 3 slots and 5 rows, rows 0 to 2 get a slot and rows 3 and 4 get null. A row
            // keeps the slot's address, so the list's elements have to stay in place while they
            // are bound.
            row->data(k < data.tradeList.size() ? &data.tradeList[k] : nullptr);
        }
    }
    // Passing true keeps an island that is already at its goal from announcing its slots each time
    // the market opens.
    UpdateReputationProgress(true);
}

void IslandMarketUIBehaviour::UpdateReputationProgress(bool isFromStart) {
    TreasureIslandBehaviour::Data* data = currentIslandData;
    if (data == nullptr) {
        return;
    }
    engine::Image* panel = reputationBackgroundImage.Get();
    // Read before the panel is switched below: a panel that was on means reputation was still
    // being collected at the last refresh, which is how the crossing of the goal is noticed.
    const bool wasShown = panel != nullptr && panel->gameObject().activeSelf();
    // Worked out before the rows are repainted, as they read it to decide whether to show their
    // reputation icon.
    isNeedCollectReputation = data->reputationCollected < data->reputationNeed;
    BuiltInLook::SetShown(panel, isNeedCollectReputation);
    if (isNeedCollectReputation) {
        if (engine::Image* bar = reputationProgress.Get()) {
            // 30 of 120 fills a quarter of the bar. The cast comes before the division, which
            // would otherwise drop the fraction, and the divisor is kept at 1 or more so it is
            // never zero.
            bar->SetFillAmount(std::clamp(static_cast<float>(data->reputationCollected) /
                                              static_cast<float>(std::max(1, data->reputationNeed)),
                                          0.0f, 1.0f));
        }
        SetText(reputationProgressText, LocalizationManager::GetText("ISLAND_MARKET_WINDOW_PROGRESS_TEXT",
                                                                     data->reputationCollected, data->reputationNeed));
    }
    // Every bound row is repainted, not just the one that traded, because the new total may open
    // slots that were closed by reputation.
    for (const engine::Ref<IslandMarketElementUIBehaviour>& row : m_Elements) {
        if (IslandMarketElementUIBehaviour* element = row.Get(); element != nullptr && element->data() != nullptr) {
            element->UpdateParams();
        }
    }
    // Only the refresh that crosses the goal gets past here. Going from 95 to 105 of 100 finds the
    // panel on and the collecting over; the next refresh finds the panel already off and stops.
    if (!wasShown || isFromStart || isNeedCollectReputation) {
        return;
    }
    UIManager* ui = UIManager::Singleton();
    IslandMarketSlotUnlockedUIBehaviour* unlocked = IslandMarketSlotUnlockedUIBehaviour::Current();
    // Without a window to hand over to, the market stays open.
    if (ui == nullptr || unlocked == nullptr) {
        return;
    }
    // The announcement is filled before the market goes, and the curtain flag is set before Hide
    // so that it is in place when hiding begins; the new window is shown last.
    unlocked->Set(*data);
    MainManager::block_curtain_hide = true;
    Hide();
    ui->Show(unlocked->gameObject().name());
}

void IslandMarketUIBehaviour::Hide() {
    // Hiding starts only from a window that is on and not already hiding, so repeated calls do
    // nothing more.
    if (BaseUIBehaviour* window = baseUI.Get(); window != nullptr && window->isActive() && !window->isHiding()) {
        window->Hide();
    }
}
