/*
 * Drives the player's own stand window, from finding or building its widgets to keeping its slot
 * rows in step with the stand's orders. Initialize ties the component to the window's show and
 * hide events once; each show then subscribes to the stand's data changes, refreshes the rows and
 * resets paging, and each hide drops that subscription. Row refreshes go through OnOrdersChanged,
 * which also adds rows when there are fewer than the stand's slots. The static helpers hold no
 * state of their own and look up the managers on each call.
 */
#include "src/features/trade/MarketStandLeftUIBehaviour.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/bank/RubyApproveBehaviour.h"
#include "src/core/MainManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/features/trade/MarketStandBehaviour.h"
#include "src/features/trade/MarketStandLeftElementUIBehaviour.h"
#include "src/features/trade/MarketStandWindowLook.h"
#include "src/net/ProfileManager.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/BuiltInLook.h"
#include "src/ui/UIManager.h"

MarketStandLeftUIBehaviour* MarketStandLeftUIBehaviour::Current() {
    UIManager* ui = UIManager::Singleton();
    BaseUIBehaviour* window = ui != nullptr ? ui->marketStandLeftUI.Get() : nullptr;
    return window != nullptr ? window->gameObject().GetComponent<MarketStandLeftUIBehaviour>() : nullptr;
}

MarketStandBehaviour* MarketStandLeftUIBehaviour::Stand() {
    MapObjectsManager* objects = MapObjectsManager::Singleton();
    return objects != nullptr ? objects->marketStandBehaviour.Get() : nullptr;
}

bool MarketStandLeftUIBehaviour::PromotionsOpen() {
    // Without an entry for the newspaper the required level counts as 0. With an entry at level
    // 12, promotions stay closed at level 11 and open at 12.
    const auto requirement = MainManager::OutmapUnlockInfo("outmap_newspaper");
    return ProfileManager::level() >= (requirement ? requirement->lvl : 0);
}

bool MarketStandLeftUIBehaviour::PromotionFree() {
    const MarketStandBehaviour* stand = Stand();
    return stand == nullptr || stand->leftTime() <= 0;
}

void MarketStandLeftUIBehaviour::ShowPromoText(engine::Text* description, engine::GameObject* rubyImage,
                                               engine::Text* price, bool promoted) {
    const MarketStandBehaviour* stand = Stand();
    const double left = stand != nullptr ? stand->leftTime() : 0;
    // The promoted case is tested first, so an advertised order gets its own line even while the
    // wait is still running.
    if (promoted) {
        BuiltInLook::SetText(description, LocalizationManager::GetText("MARKET_STAND_WINDOW_AD_TEXT"));
    } else if (left > 0) {
        BuiltInLook::SetText(description, LocalizationManager::GetText("MARKET_STAND_WINDOW_AD_TEXT_EST",
                                                                       MainManager::SecondsToTimeLapseMS(left)));
    } else {
        BuiltInLook::SetText(description, LocalizationManager::GetText("MARKET_STAND_WINDOW_AD_TEXT_DESC"));
    }
    // True in the waiting case alone: not promoted with 90 left gives true, while promoted with 90
    // left, or not promoted with 0 left, gives false. The image and the price text share this flag
    // so that they appear and vanish together.
    const bool priced = !promoted && left > 0;
    if (rubyImage != nullptr) {
        rubyImage->SetActive(priced);
    }
    if (price != nullptr) {
        price->gameObject().SetActive(priced);
    }
}

void MarketStandLeftUIBehaviour::Back(BaseUIBehaviour* window) {
    UIManager* ui = UIManager::Singleton();
    if (ui != nullptr && ui->marketStandLeftUI) {
        ui->Show(ui->marketStandLeftUI->gameObject().name());
    }
    // Set before Hide, so the flag is already up when the closing window runs its hide.
    MainManager::block_curtain_hide = true;
    if (window != nullptr) {
        window->Hide();
    }
}

void MarketStandLeftUIBehaviour::PreInitialize(BaseUIBehaviour& window) {
    baseUI = &window;
    // A missing Title is the sign that the scene brought no art. When Title is set nothing is
    // built, even if other widgets are absent, which is why the code tests each widget for null
    // before using it.
    if (!Title) {
        MarketStandWindowLook::BuildStand(*this, window);
    }
}

void MarketStandLeftUIBehaviour::Initialize(BaseUIBehaviour& window) {
    // A second run would subscribe again, and one show or one click would then be handled twice.
    if (m_Bound) {
        return;
    }
    m_Bound = true;
    // Has to come before TakeRows, which finds no rows while baseUI is unset, and before the
    // paging buttons are read below, since the built-in look may only now have made them.
    PreInitialize(window);
    m_Rows.clear();
    TakeRows();
    // The handlers capture a Ref and test it, so an event raised after this component is gone does
    // nothing.
    const engine::Ref<MarketStandLeftUIBehaviour> self(this);
    m_Subscriptions.push_back(window.ShowAction.Subscribe([self] {
        if (self) {
            self->OnShow();
        }
    }));
    m_Subscriptions.push_back(window.HideAction.Subscribe([self] {
        if (self) {
            self->OnHide();
        }
    }));
    if (engine::Button* button = prevNeighborButton.Get()) {
        m_PagingClicks.push_back(button->onClick().Subscribe([self] {
            if (self) {
                self->PrevNeighborButtonClick();
            }
        }));
    }
    if (engine::Button* button = nextNeighborButton.Get()) {
        m_PagingClicks.push_back(button->onClick().Subscribe([self] {
            if (self) {
                self->NextNeighborButtonClick();
            }
        }));
    }
    BuiltInLook::SetText(Title.Get(), LocalizationManager::GetText("MARKET_STAND_WINDOW_TITLE"));
}

void MarketStandLeftUIBehaviour::OnShow() {
    // HandOver leaves this flag true; unless it is cleared here, row taps would stay ignored after
    // the window returns.
    isHiding = false;
    startUpdatingStorageData = false;
    if (MarketStandBehaviour* stand = Stand()) {
        const engine::Ref<MarketStandLeftUIBehaviour> self(this);
        m_StandSubscription = stand->OnDataChanged.Subscribe([self] {
            if (self) {
                self->OnOrdersChanged();
            }
        });
    }
    // The subscription reports only later changes, so the current orders are bound by hand.
    OnOrdersChanged();
    OnShowPaging();
}

void MarketStandLeftUIBehaviour::OnHide() {
    m_StandSubscription = {};
    // A paging load may still be running. Its answer is dropped once the window shows again, so
    // the loading animation could not rely on that answer to switch it off.
    SetLoading(false);
    for (const auto& row : m_Rows) {
        if (MarketStandLeftElementUIBehaviour* element = row.Get(); element && element->rubyApproveBehaviour) {
            element->rubyApproveBehaviour->ResetState();
        }
    }
}

void MarketStandLeftUIBehaviour::TakeRows() {
    BaseUIBehaviour* window = baseUI.Get();
    if (window == nullptr) {
        return;
    }
    const std::vector<MarketStandLeftElementUIBehaviour*> all =
        window->gameObject().GetComponentsInChildren<MarketStandLeftElementUIBehaviour>(true);
    // Continues after the rows already held: with 6 held and 8 found, only the last two are
    // initialised, as slots 6 and 7. This relies on new rows following the old ones among the
    // children, because the position found is the slot number.
    for (std::size_t slot = m_Rows.size(); slot < all.size(); ++slot) {
        all[slot]->Initialize(*this, static_cast<int>(slot));
        m_Rows.emplace_back(all[slot]);
    }
}

void MarketStandLeftUIBehaviour::OnOrdersChanged() {
    const int shown = MarketStandBehaviour::maxSlots();
    // A row for every slot the stand can ever have, however many the
    // settings give it.
    if (engine::GameObject* slots = slotsRoot.Get(); slots != nullptr && static_cast<int>(m_Rows.size()) < shown) {
        MarketStandWindowLook::AddStandRows(*slots, shown);
        TakeRows();
    }
    // Surplus rows are hidden, not removed: with 8 rows and 6 slots, rows 0 to 5 are bound and 6
    // and 7 switched off, ready if the count grows again.
    for (std::size_t i = 0; i < m_Rows.size(); ++i) {
        if (MarketStandLeftElementUIBehaviour* row = m_Rows[i].Get()) {
            const bool used = static_cast<int>(i) < shown;
            row->gameObject().SetActive(used);
            if (used) {
                row->OnVirtualNumberSet();
            }
        }
    }
}

MarketStandLeftElementUIBehaviour* MarketStandLeftUIBehaviour::unlockedAndEmptyElement() const {
    MarketStandLeftElementUIBehaviour* best = nullptr;
    engine::Vector2 bestAt{};
    for (const auto& ref : m_Rows) {
        MarketStandLeftElementUIBehaviour* row = ref.Get();
        // The flags are those of the row's latest binding. The activeInHierarchy test also rules
        // out rows whose own flag is on but whose parent is switched off.
        if (row == nullptr || row->m_IsLocked || row->m_IsSoldOut || !row->isEmpty() ||
            !row->gameObject().activeInHierarchy()) {
            continue;
        }
        const auto* rect = row->gameObject().GetComponent<engine::RectTransform>();
        const engine::Vector2 at = rect != nullptr ? rect->anchoredPosition() : engine::Vector2{};
        // Of rows at (0, 0), (0, -100) and (120, 0) the first wins: the third is further right,
        // and the second shares its x but lies lower. The x values are compared exactly, so rows
        // of one column need the same x. On a full tie the earlier row stays.
        if (best == nullptr || at.x < bestAt.x || (at.x == bestAt.x && at.y > bestAt.y)) {
            best = row;
            bestAt = at;
        }
    }
    return best;
}

void MarketStandLeftUIBehaviour::HandOver() {
    MainManager::block_curtain_hide = true;
    // Raised before Hide so that taps arriving during the closing are already ignored; the next
    // OnShow lowers it.
    isHiding = true;
    if (BaseUIBehaviour* window = baseUI.Get()) {
        window->Hide();
    }
}
