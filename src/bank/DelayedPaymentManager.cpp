#include "src/bank/DelayedPaymentManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "src/adventure/ui/AdventureUIManager.h"
#include "src/adventure/windows/AdventureUIDelayedPaymentComplete.h"
#include "src/bank/DelayedPaymentCompleteUIBehaviour.h"
#include "src/adventure/windows/AdventureUIOfferWithTimer.h"
#include "src/bank/OfferPackWithTimerUIBehaviour.h"
#include "src/bank/OfferWithTimerManager.h"
#include "src/core/MainManager.h"
#include "src/net/ProfileManager.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"

DelayedPaymentManager* DelayedPaymentManager::Singleton() {
    if (DelayedPaymentManager* kept = state.singleton.Get()) {
        return kept;
    }
    DelayedPaymentManager* found = engine::SceneManager::FindObjectOfType<DelayedPaymentManager>();
    state.singleton = found;
    return found;
}

int DelayedPaymentManager::BlockedCount(std::string_view nameId) {
    if (!state.blockedItems) {
        return 0;
    }
    const auto found = state.blockedItems->find(nameId);
    return found != state.blockedItems->end() ? found->second : 0;
}

void DelayedPaymentManager::ChangeBlockedItem(std::string_view nameId, int count) {
    if (nameId.empty() || count == 0) {
        return;
    }
    if (!state.blockedItems) {
        state.blockedItems.emplace();
    }
    auto& blocked = *state.blockedItems;
    auto found = blocked.find(nameId);
    const int before = found != blocked.end() ? found->second : 0;
    const int after = before + count;
    if (after < 0) {
        // A release of more than is held: another owner already let it go.
        engine::Log::Warning("purchase delivery: release of ", -count, " \"", nameId, "\" where ", before,
                             " were held");
    }
    if (after <= 0) {
        if (found != blocked.end()) {
            blocked.erase(found);
        }
        return;
    }
    if (found != blocked.end()) {
        found->second = after;
    } else {
        blocked.emplace(std::string(nameId), after);
    }
}

void DelayedPaymentManager::AddData(Record record) {
    if (!record) {
        return;
    }
    // One purchase is credited once: the same record, or another record of a
    // purchase id already taken, is refused.
    if (std::find(state.dataList.begin(), state.dataList.end(), record) != state.dataList.end() ||
        record == state.currentData) {
        engine::Log::Warning("purchase delivery: \"", record->offerId, "\" is queued already");
        return;
    }
    if (!record->purchaseId.empty()) {
        if (!state.deliveredPurchaseIds.insert(record->purchaseId).second) {
            engine::Log::Warning("purchase delivery: purchase \"", record->purchaseId, "\" of \"", record->offerId,
                                 "\" was delivered already; not credited again");
            return;
        }
    }
    state.dataList.push_back(record);
    if (!record->isItemsBlocked) {
        if (record->isItemsAdded) {
            // The caller credited the items and holds them on the island's
            // counters: the hold moves over to this queue, nothing is added.
            record->blockedItemsList = record->items;
            for (const MainManager::Item& item : record->items) {
                Adventures::AdventureUIManager::ChangeBlockedItem(item.name_id, -item.amount());
                ChangeBlockedItem(item.name_id, item.amount());
                ProfileManager::AddItem(item.name_id, 0);
            }
            record->isItemsBlocked = true;
        } else {
            CreditAndHold(*record);
        }
    }
    CheckList();
    if (!state.currentData) {
        StartShowNextDataCoroutine();
    }
}

void DelayedPaymentManager::CreditAndHold(BankManager::SavedPaymentOrderData& record) {
    // Amounts the server keeps arrive with its answer: only what is added
    // here is held back, so no counter dips below the holdings.
    record.blockedItemsList.clear();
    for (const MainManager::Item& item : record.items) {
        if (!ProfileManager::IsSynced(item.name_id)) {
            record.blockedItemsList.push_back(item);
            ChangeBlockedItem(item.name_id, item.amount());
        }
    }
    ProfileManager::AddNonSyncedItems(record.items);
    record.isItemsAdded = true;
    record.isItemsBlocked = true;
}

void DelayedPaymentManager::ReleaseHold(BankManager::SavedPaymentOrderData& record) {
    // Once, whoever releases first (a later check of the queue may have).
    if (record.isItemsBlocked && !record.isItemsAnimated) {
        for (const MainManager::Item& item : record.blockedItemsList) {
            ChangeBlockedItem(item.name_id, -item.amount());
        }
    }
    record.isItemsBlocked = false;
    record.isItemsAnimated = true;
}

void DelayedPaymentManager::CheckList() {
    std::map<std::string, int, std::less<>> counted;
    auto count = [&counted](const Record& record) {
        for (const MainManager::Item& item : record->blockedItemsList) {
            if (item.amount() > 0) {
                counted[item.name_id] += item.amount();
            }
        }
    };
    auto& list = state.dataList;
    // A bonus credited with its product but not queued before the product's
    // window shows is held all the same.
    auto countBonus = [&count, &list](const Record& record) {
        const Record bonus = record ? record->mainPackData : nullptr;
        if (bonus && bonus->isItemsAdded && bonus->isItemsBlocked && !bonus->isItemsAnimated && !bonus->isShown &&
            bonus != state.currentData && std::find(list.begin(), list.end(), bonus) == list.end()) {
            count(bonus);
        }
    };
    for (const Record& record : list) {
        countBonus(record);
    }
    if (std::find(list.begin(), list.end(), state.currentData) == list.end()) {
        countBonus(state.currentData);
    }
    for (std::size_t i = list.size(); i-- > 0;) {
        Record record = list[i];
        if (!record) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (record->isShown || record->items.empty()) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            // The record on screen keeps its hold until its icons fly.
            if (record != state.currentData || record->isItemsAnimated) {
                record->isItemsBlocked = false;
            }
            continue;
        }
        if (record->isItemsAdded && record->isItemsBlocked && !record->isItemsAnimated) {
            count(record);
        }
    }
    if (const Record& current = state.currentData;
        current && current->isShown && current->isItemsBlocked && !current->isItemsAnimated) {
        count(current);
    }
    state.blockedItems = std::move(counted);
}

void DelayedPaymentManager::StartShowNextDataCoroutine() {
    if (DelayedPaymentManager* queue = Singleton()) {
        queue->StartRoutine(queue->ShowNextDataRoutine());
    }
}

engine::Routine DelayedPaymentManager::ShowNextDataRoutine() {
    while (MainManager::isChangeScene) {
        co_await engine::NextFrame();
    }
    ShowData();
}

void DelayedPaymentManager::ShowData() {
    CheckList();
    auto& list = state.dataList;
    Record taken;
    while (!list.empty()) {
        Record first = list.front();
        if (first && !first->isShown && !first->items.empty()) {
            taken = std::move(first);
            break;
        }
        list.erase(list.begin());
    }
    // Without a window to take it the record stays first in the queue, not
    // current: the scene's queue object hands it on once a window exists.
    state.currentData = HasWindow() ? taken : nullptr;
    if (!state.currentData) {
        return;
    }
    if (IsWaitedFor(taken)) {
        // A window of this scene waits for its moment with it already (a
        // search started again by a flight's end or a scene's start).
        return;
    }
    if (MainManager::IsOnMainScene()) {
        if (UIManager::Singleton() != nullptr) {
            if (DelayedPaymentCompleteUIBehaviour* window = DelayedPaymentCompleteUIBehaviour::Current()) {
                window->AddWindowToQueue(taken);
            }
        }
    } else if (Adventures::AdventureUIManager* ui = Adventures::AdventureUIManager::Singleton()) {
        if (Adventures::UIComponents::AdventureUIDelayedPaymentComplete* window = ui->delayedPaymentCompleteUI.Get()) {
            window->AddWindowToQueue(taken);
        }
    }
}

void DelayedPaymentManager::OnShowData(const Record& record) {
    if (!record) {
        return;
    }
    record->isShown = true;
    if (record->mainPackData) {
        AddData(record->mainPackData);
    }
    const std::shared_ptr<const BankManager::BaseOfferData> entry = BankManager::GetBaseOfferData(record->offerId);
    if (!entry || entry->offerType != BankManager::BankOfferType::PackWithTimer) {
        return;
    }
    if (const std::shared_ptr<OfferWithTimerManager::PackData> pack =
            OfferWithTimerManager::DelayedPurchase(record->offerId)) {
        pack->isBonusCollected = true;
        // The completed pack's window closes, on the farm and on the island.
        if (UIManager* ui = UIManager::Singleton()) {
            if (OfferPackWithTimerUIBehaviour* packWindow = OfferPackWithTimerUIBehaviour::Current()) {
                packWindow->Close();
            }
            if (HudUIBehaviour* hud = ui->hudUI.Get()) {
                hud->UpdateExtraTopPanelVisibility();
            }
        }
        if (OfferPackWithTimerUIBehaviour* inner = IslandPackWindow()) {
            inner->Close();
        }
    }
    // Either way the pack windows show the sub-packs' bought marks.
    if (OfferPackWithTimerUIBehaviour* packWindow = OfferPackWithTimerUIBehaviour::Current()) {
        packWindow->UpdateOffers();
    }
    if (OfferPackWithTimerUIBehaviour* inner = IslandPackWindow()) {
        inner->UpdateOffers();
    }
}

OfferPackWithTimerUIBehaviour* DelayedPaymentManager::IslandPackWindow() {
    Adventures::AdventureUIManager* island = Adventures::AdventureUIManager::Singleton();
    Adventures::UIComponents::AdventureUIOfferWithTimer* host =
        island != nullptr ? island->offerPackWithTimerUI.Get() : nullptr;
    return host != nullptr ? host->innerWindow.Get() : nullptr;
}

bool DelayedPaymentManager::HeldByPackWindow(const Record& record) {
    const OfferPackWithTimerUIBehaviour* window = OfferPackWithTimerUIBehaviour::Current();
    if (window == nullptr || !record) {
        return false;
    }
    // A purchase animation lifts and flies the pack's items: this window's
    // flight of them comes after it, and never cuts the gift short.
    if (window->IsAnimating()) {
        return true;
    }
    // The open pack window is drawn over this one: a purchase of its pack
    // is shown once the player is done with it.
    const std::shared_ptr<OfferWithTimerManager::PackData>& pack = window->offerPackData;
    if (!window->IsVisible() || !pack) {
        return false;
    }
    if (record->offerId == pack->offerId) {
        return true;
    }
    for (const std::shared_ptr<OfferWithTimerManager::SubPackData>& subPack : pack->subPacks) {
        if (subPack && subPack->storeId == record->offerId) {
            return true;
        }
    }
    return false;
}

DelayedPaymentManager::Record DelayedPaymentManager::CheckCompleteOfferPack(
    const BankManager::BaseOfferData& offerData) {
    if (offerData.offerType != BankManager::BankOfferType::PackWithTimer) {
        return nullptr;
    }
    const std::shared_ptr<OfferWithTimerManager::PackData> pack =
        OfferWithTimerManager::DelayedPurchase(offerData.offerId);
    if (!pack || !state.bonusPackIds.insert(pack->offerId).second) {
        return nullptr;
    }
    auto bonus = std::make_shared<BankManager::SavedPaymentOrderData>();
    bonus->offerId = pack->offerId;
    bonus->items = pack->bonusItems;
    // Credited now, with the purchase that earned it, and held back from the
    // counters until its own window flies it: an error reset that empties the
    // queue before the bonus's window comes loses the window, not the bonus.
    CreditAndHold(*bonus);
    return bonus;
}

void DelayedPaymentManager::DeliverWithoutWindow(const Record& record) {
    if (!record) {
        return;
    }
    engine::Log::Error("purchase delivery: the window body \"DelayedPaymentCompletePrefabUI\" did not load; \"",
                       record->offerId, "\" is delivered without its window");
    OnShowData(record);
    ReleaseHold(*record);
    if (UIManager* ui = UIManager::Singleton()) {
        if (HudUIBehaviour* hud = ui->hudUI.Get()) {
            hud->UpdateValues(false);
        }
    }
    if (state.currentData == record) {
        state.currentData = nullptr;
    }
    StartShowNextDataCoroutine();
}

void DelayedPaymentManager::ClearDataList() {
    state.dataList.clear();
    state.blockedItems.reset();
    state.currentData = nullptr;
    ++state.generation;
}

DelayedPaymentManager::MomentWait::MomentWait(Record record)
    : record_(std::move(record)), generation_(state.generation) {
    state.waits.push_back(this);
}

DelayedPaymentManager::MomentWait::~MomentWait() {
    auto& waits = state.waits;
    waits.erase(std::remove(waits.begin(), waits.end(), this), waits.end());
}

bool DelayedPaymentManager::IsWaitedFor(const Record& record) {
    return record && std::any_of(state.waits.begin(), state.waits.end(), [&record](const MomentWait* wait) {
               return wait->record() == record && wait->valid();
           });
}

engine::Routine DelayedPaymentManager::AwaitBody(BodyLoad load, Record record) {
    const int generation = state.generation;
    auto stays = [&load, generation] { return generation == state.generation && load.alive(); };
    int tries = 0;
    // Real time at which the running load was first seen; below 0 while none runs.
    double loadSeen = -1.0;
    while (stays() && !load.loaded()) {
        if (load.inProgress()) {
            // A load that never ends (a transfer held, a bundle that never
            // comes) counts as failed after its time.
            const double now = engine::Time::realtimeSinceStartup();
            if (loadSeen < 0.0) {
                loadSeen = now;
            } else if (now - loadSeen >= bodyLoadSeconds) {
                engine::Log::Error("purchase delivery: the window body's load ran for ", now - loadSeen,
                                   " s without an end");
                DeliverWithoutWindow(record);
                co_return;
            }
            co_await engine::NextFrame();
            continue;
        }
        loadSeen = -1.0;
        // A body that never comes: a few tries a second apart, then the
        // purchase is delivered without its window.
        if (++tries > kBodyLoadTries) {
            DeliverWithoutWindow(record);
            co_return;
        }
        if (tries > 1) {
            co_await engine::WaitForSeconds(1.0);
            if (!stays() || load.loaded()) {
                continue;
            }
        }
        load.start();
        co_await engine::NextFrame();
    }
}

bool DelayedPaymentManager::HasWindow() {
    if (MainManager::IsOnMainScene()) {
        return UIManager::Singleton() != nullptr && DelayedPaymentCompleteUIBehaviour::Current() != nullptr;
    }
    const Adventures::AdventureUIManager* ui = Adventures::AdventureUIManager::Singleton();
    return ui != nullptr && ui->delayedPaymentCompleteUI;
}

void DelayedPaymentManager::Start() {
    state.singleton = this;
    StartRoutine(ResumeRoutine());
}

engine::Routine DelayedPaymentManager::ResumeRoutine() {
    // Bounded by the scene: the routine ends with this object.
    while (MainManager::isChangeScene || !HasWindow()) {
        co_await engine::NextFrame();
    }
    // A record chosen in the scene before (its window gone with that scene
    // before it flew) is shown here; so is one that arrived meanwhile.
    const Record& current = state.currentData;
    if (!current || !current->isShown || current->isItemsAnimated) {
        state.currentData = nullptr;
        if (!state.dataList.empty()) {
            ShowData();
        }
    }
}
