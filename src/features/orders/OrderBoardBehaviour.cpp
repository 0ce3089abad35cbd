/*
 * Runs the order board: loads orders from the server, draws a paper per slot, ends cooldowns by
 * the clock and starts, cancels and collects deliveries. Orders live in the class-wide state, so
 * they are there with or without a board object; the object holds the papers and a ticking copy of
 * each cooling order. Changes go into state first, and Redraw then derives the papers from it. A
 * delivery goes from StartOrder to CompleteOrder, linked by state.progressId. The video order in
 * staticData has a slot index of its own and is not an entry in state.orders.
 */
#include "src/features/orders/OrderBoardBehaviour.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/data/StoredSettings.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/events/season/SeasonEventManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/features/orders/OrderBoardUIBehaviour.h"
#include "src/features/orders/OrdersHelpers.h"
#include "src/features/orders/TruckBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/AudioManager.h"
#include "src/services/LocalizationManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudNotificationManager.h"

namespace {

using orders_helpers::Usable;

constexpr const char* kSeasonMaterial = "material_season_event_from_board_orders";

bool SeasonEventRuns() { return OutmapSeasonEventType1Behaviour::IsEventActiveAndNotCollected(); }

// The number after the key's last "_", counted from 1; -1 for a key without one.
int SlotOfKey(const std::string& key) {
    // The last "_" counts, so "a_b_3" gives slot 2. The digits must fill the whole tail: "a_",
    // "a_0" and "a_3x" all give DEFAULT_ORDER_ID.
    const std::size_t cut = key.rfind('_');
    const std::string_view digits = cut == std::string::npos ? std::string_view() : std::string_view(key).substr(cut + 1);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || value < 1) {
        return OrderBoardBehaviour::DEFAULT_ORDER_ID;
    }
    return value - 1;
}

// "bdrop_item": an array of strings, an object of strings or one string.
std::vector<std::string> DroppedMaterials(const engine::JSONNode& node) {
    std::vector<std::string> found;
    if (node.IsArray() || node.IsObject()) {
        for (const auto& [unused, value] : node.Children()) {
            if (value.IsString() && Usable(value.Value())) {
                found.push_back(value.Value());
            }
        }
    } else if (node.IsString() && Usable(node.Value())) {
        found.push_back(node.Value());
    }
    return found;
}

void RefreshWindow() {
    if (OrderBoardUIBehaviour* window = OrderBoardUIBehaviour::Current(); window != nullptr && window->IsShownAndNotHiding()) {
        window->UpdateAll();
    }
}

// Takes what canTakeGoal gave before a reward was handled and reports only a flip, such as false
// before and true now; an unchanged answer or an ended event reports nothing.
void NoteSeasonChange(bool before) {
    if (SeasonEventRuns() && OutmapSeasonEventType1Behaviour::canTakeGoal() != before) {
        OutmapSeasonEventType1Behaviour::NoteGoalChange();
    }
}

}  // namespace

// --- records -----------------------------------------------------------------------

OrderBoardBehaviour::Order::Order(int slot, const engine::JSONNode& node) : order_id(slot) {
    const std::vector<std::string>& heroes = WWWManager::HERO_NAME_ID();
    const engine::JSONNode hero = node["hero"];
    // Heroes are numbered from 1: with five names, 5 picks the last one, while 0, 6 or a missing
    // number falls back to the first. The name list must therefore never be empty.
    const long long index = hero.Exists() ? hero.AsLong() : 0;
    character = index >= 1 && index <= static_cast<long long>(heroes.size()) ? heroes[static_cast<std::size_t>(index - 1)]
                                                                             : heroes.front();
    const engine::JSONNode bonus = node["bonus"];
    xp = bonus["exp"].AsInt();
    price.emplace_back("coins", bonus["coins"].AsInt());
    const int seasonDrop = bonus["se_drop1"].AsInt();
    // The drop joins the price only if the event runs at the moment of parsing; an order parsed
    // earlier does not gain it later.
    if (seasonDrop > 0 && SeasonEventRuns()) {
        price.emplace_back(kSeasonMaterial, seasonDrop);
    }
    const engine::JSONNode list = node["list"];
    if (list.IsArray()) {
        for (const auto& [unused, entry] : list.Children()) {
            const std::string sname = entry["sname"].Value();
            if (Usable(sname)) {
                items.emplace_back(MainManager::Item::ToClientNameId(sname), entry["amount"].AsInt());
            }
        }
    }
    // Compared with TimeManager::currentTime, so it must be in the same unit. A time still ahead
    // means that the slot is cooling down.
    available_ts = static_cast<double>(node["ts"].AsLong());
}

double OrderBoardBehaviour::Order::leftTime() const {
    // Never negative: with available_ts 1000 it gives 60 at time 940 and 0 at 1010. Callers may
    // thus test for zero to learn that the order is ready.
    return std::max(available_ts - TimeManager::currentTime(), 0.0);
}

void OrderBoardBehaviour::Order::PerSecondUpdate() {
    if (leftTime() <= 0) {
        // Ending the cooldown drops this order from the cooling ones: the
        // slot is read first and nothing of the order after.
        const int slot = order_id;
        if (OrderBoardBehaviour* board = Current()) {
            board->UpdateOrder(slot);
        }
    }
}

OrderBoardBehaviour::Data::Data(const engine::JSONNode& answer) {
    const engine::JSONNode speedup = answer["speedup"];
    if (speedup.Exists()) {
        speed_up_rubies = speedup.AsInt();
    }
    const engine::JSONNode list = answer["list"];
    // Slots are read from the keys, so a list of another kind carries none and leaves the orders
    // empty.
    if (!list.IsObject()) {
        return;
    }
    for (const auto& [key, value] : list.Children()) {
        const int slot = SlotOfKey(key);
        orders.emplace_back(slot, value);
        // At most one slot can be the delivered one; if several are marked complete, the last one
        // read is kept.
        if (value["complete"].AsBool()) {
            progress_id = slot;
        }
    }
}

OrderBoardBehaviour::Info::Info(const engine::JSONNode& node) { UpdateParams(node); }

void OrderBoardBehaviour::Info::UpdateParams(const engine::JSONNode& node) {
    const engine::JSONNode bonus = node["bonus"];
    // An answer without a bonus leaves the earlier bonusItem as it was.
    if (bonus.IsObject()) {
        bonusItem = MainManager::Item(MainManager::Item::ToClientNameId(bonus["sname"].Value()), bonus["count"].AsInt());
    }
}

OrderBoardBehaviour::StaticData::StaticData(const engine::JSONNode& node) { UpdateParams(node); }

void OrderBoardBehaviour::StaticData::UpdateParams(const engine::JSONNode& node) {
    const engine::JSONNode active = node["active"];
    // The flag may come as a boolean or a number; a missing one or one of another kind changes
    // nothing.
    if (active.IsBool() || active.IsNumber()) {
        adOrderActive = active.IsBool() ? active.AsBool() : active.AsDouble() != 0;
        // An inactive video order gives up its slot, in memory only; the stored index stays until
        // SaveIndex runs.
        if (!adOrderActive) {
            adIndex = -1;
            adIndexSaved = -1;
        }
    }
}

// Chooses the slot of the video order from state.orders, which must be filled first; with no
// orders the index stays unchanged. With reset set, a valid stored slot is dropped too and a new
// one is drawn.
void OrderBoardBehaviour::StaticData::CheckIndex(bool reset) {
    const std::map<int, Order>& all = state.orders;
    if (all.empty()) {
        return;
    }
    const int count = static_cast<int>(all.size());
    // While there is room, the video order goes behind the real ones: n orders in slots 0 to n - 1
    // put it in slot n. Nothing is stored, since the place follows from the count.
    if (count <= MAX_ORDERS_WITHOUT_AD_SLOT) {
        adIndex = count;
        adIndexSaved = -1;
        return;
    }
    // Past that limit the video order shares a slot with a real order, and the stored index keeps
    // it in the same slot from one load to the next.
    LoadIndex();
    const double now = TimeManager::currentTime();
    const auto available = [&](int slot) {
        const auto found = all.find(slot);
        return found != all.end() && found->second.available_ts <= now;
    };
    // A stored slot that holds no available order (past the orders, empty,
    // cooling down) would put the video order where no paper can show it:
    // it is chosen anew.
    if (reset || adIndex < 0 || adIndex >= count || !available(adIndex)) {
        std::vector<int> candidates;
        for (int slot = 0; slot < count; ++slot) {
            if (available(slot)) {
                candidates.push_back(slot);
            }
        }
        // With every order cooling down there is no place for it. -1 matches no slot in Redraw,
        // and the next check searches again because the index is negative.
        if (candidates.empty()) {
            adIndex = -1;
        } else {
            adIndex = candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
        }
    }
    // SaveIndex writes adIndexSaved, not adIndex, so the copy has to come first.
    adIndexSaved = adIndex;
    SaveIndex();
}

void OrderBoardBehaviour::StaticData::LoadIndex() {
    if (engine::StoredSettings::HasKey(CACHE_KEY_AD_INDEX)) {
        adIndex = engine::StoredSettings::GetInt(CACHE_KEY_AD_INDEX, -1);
    }
}

void OrderBoardBehaviour::StaticData::SaveIndex() {
    engine::StoredSettings::SetInt(CACHE_KEY_AD_INDEX, adIndexSaved);
    engine::StoredSettings::Save();
}

// Ends the video order as watched and already picks a slot for the next one; it shows again only
// when UpdateParams sets adOrderActive.
void OrderBoardBehaviour::StaticData::CompleteAdOrder() {
    adOrderActive = false;
    CheckIndex(true);
    WWWManager::Singleton().CompleteVideo_OrdersBoard(true);
}

void OrderBoardBehaviour::StaticData::CancelAdOrder() {
    adOrderActive = false;
    CheckIndex(true);
    WWWManager::Singleton().CompleteVideo_OrdersBoard(false);
}

// --- class-level entry points ----------------------------------------------------------

OrderBoardBehaviour* OrderBoardBehaviour::Current() {
    const MapObjectsManager* manager = MapObjectsManager::Singleton();
    return manager != nullptr ? manager->orderBoardBehaviour.Get() : nullptr;
}

void OrderBoardBehaviour::InitStaticParams(const engine::JSONNode& config) {
    // Without the section (or with one of another kind) both come from an
    // empty one: the video order then waits for an answer's "video".
    const engine::JSONNode section = config["outmap_order_board"];
    // Updating in place keeps values that the section leaves out, while a new object would lose
    // them. The void cast gives both branches the same type.
    info ? info->UpdateParams(section) : void(info.emplace(section));
    staticData ? staticData->UpdateParams(section) : void(staticData.emplace(section));
}

void OrderBoardBehaviour::LoadData(int /*level*/) {
    // Stays false until the answer is in, so a board set up in the meantime starts no ticks from
    // the old orders.
    state.dataSet = false;
    std::string eid;
    if (SeasonEventRuns() && OutmapSeasonEventType1Behaviour::m_Data) {
        eid = OutmapSeasonEventType1Behaviour::m_Data->eid;
    }
    WWWManager::Singleton().LoadOrdersBoard([](const engine::JSONNode& answer) { OnLoadData(answer); },
                                            TutorialManager::m_IsTutorial(), eid);
}

void OrderBoardBehaviour::OnLoadData(const engine::JSONNode& answer) {
    // A fresh load also releases both waits, so a complete or cancel request still open no longer
    // blocks the next one.
    state.isWaitCompleteOrderResponse = false;
    state.isWaitCancelOrderResponse = false;
    // A failed load keeps the orders at hand and only marks the data as set; nothing is redrawn.
    if (!answer.Exists() || !answer.IsObject()) {
        state.dataSet = true;
        return;
    }
    const Data parsed(answer);
    if (parsed.progress_id != DEFAULT_ORDER_ID) {
        // Dropped materials matter only with a delivery to collect. If the answer has no such
        // node, the earlier list stays.
        const engine::JSONNode dropped = answer["profile"]["bdrop_item"];
        if (dropped.Exists()) {
            dropMaterialList = DroppedMaterials(dropped);
        }
    }
    const engine::JSONNode video = answer["video"];
    // Must come before data(): that call runs CheckIndex, which needs staticData to exist and
    // would have its index wiped if an inactive flag were applied afterwards.
    if (video.IsObject()) {
        info ? info->UpdateParams(video) : void(info.emplace(video));
        staticData ? staticData->UpdateParams(video) : void(staticData.emplace(video));
    }
    data(parsed);
}

void OrderBoardBehaviour::data(const Data& value) {
    state.speedUpRubies = value.speed_up_rubies;
    state.progressId = value.progress_id;
    // The whole set is replaced, so slots missing from the answer lose their order.
    state.orders.clear();
    for (const Order& order : value.orders) {
        // The first order of a slot wins.
        state.orders.emplace(order.order_id, order);
    }
    if (state.progressId != DEFAULT_ORDER_ID) {
        TruckBehaviour::SetIsGold(true);
    }
    // Reads state.orders and sets the index Redraw uses, so it stands between filling the orders
    // and showing them.
    if (staticData) {
        staticData->CheckIndex(false);
    }
    ShowOrders();
}

void OrderBoardBehaviour::ShowOrders() {
    // The cooling orders' ticks, the papers and the window, each once.
    if (OrderBoardBehaviour* board = Current()) {
        board->RefreshTicks();
        board->Redraw();
    }
    // Set even without a board object: Setup sees it later and starts the ticks itself.
    state.dataSet = true;
    RefreshWindow();
}

void OrderBoardBehaviour::UpdateOrdersSprites() {
    if (OrderBoardBehaviour* board = Current()) {
        board->Redraw();
    }
}

void OrderBoardBehaviour::InitByStaticParams() { ShowOrders(); }

void OrderBoardBehaviour::CompleteOrder(std::function<void()> callback) {
    // Without a delivered slot there is nothing to collect, and no slot 0 to send.
    if (state.isWaitCompleteOrderResponse || state.progressId < 0) {
        return;
    }
    TutorialManager::isWaitOpenOrderBoardAtMainTutorial = false;
    // Blocks a second request for the same delivery until this one is answered or a new load
    // arrives.
    state.isWaitCompleteOrderResponse = true;
    WWWManager::Singleton().Complete_OrdersBoard(state.progressId, [callback](const engine::JSONNode& answer) {
        state.isWaitCompleteOrderResponse = false;
        const int slot = state.progressId;
        const auto found = state.orders.find(slot);
        std::vector<MainManager::Item> reward;
        int xp = 0;
        if (found != state.orders.end()) {
            // Copied out now, because replace() below overwrites or erases this order.
            reward = found->second.price;
            xp = found->second.xp;
        }
        // Items that the server adds on collecting join the order's own price, so both arrive as
        // one reward.
        for (const auto& [unused, drop] : answer["Drop"].Children()) {
            reward.emplace_back(MainManager::Item::ToClientNameId(drop["material"].Value()), drop["count"].AsInt());
        }
        // The collected order never stays deliverable: without a new order in
        // the answer its slot is emptied and the board asked for anew.
        bool reload = false;
        // Kept as a step of its own so that it can run after the reward is on its way.
        const auto replace = [&] {
            const engine::JSONNode next = answer["new_order"];
            if (next.IsObject()) {
                state.orders.insert_or_assign(slot, Order(slot, next));
                // A new order usually has to wait first: it gets a ticking copy, stored before
                // Subscribe because the tick looks it up by slot. One that is ready needs neither.
                if (OrderBoardBehaviour* board = Current(); board != nullptr && state.orders.at(slot).leftTime() > 0) {
                    board->m_TempOrders.insert_or_assign(slot, state.orders.at(slot));
                    board->Subscribe(slot);
                }
            } else {
                state.orders.erase(slot);
                reload = true;
            }
        };
        // Where the player is decides how the reward arrives: on the own farm
        // it flies from the truck's gold; off the farm or on a visit it is
        // credited at once and the truck only forgets its bonus.
        const MainManager* main = MainManager::Singleton();
        const bool farmLoaded = main != nullptr && MainManager::IsOnMainScene();
        const bool home = farmLoaded && !WWWManager::IsVisiting();
        // Taken before the reward is handed out, so that NoteSeasonChange can tell whether this
        // reward made the difference.
        const bool seasonBefore = farmLoaded && SeasonEventRuns() && OutmapSeasonEventType1Behaviour::canTakeGoal();
        if (home) {
            engine::Vector3 from{};
            if (TruckBehaviour* truck = TruckBehaviour::Current()) {
                const engine::SpriteRenderer* gold = truck->gold.Get();
                // The icons start at the gold on the truck, or at the truck itself if it has no
                // gold renderer; without a truck they start from a zero position.
                from = engine::Transform::Of(gold != nullptr ? gold->gameObject() : truck->gameObject())->position();
                truck->hasGold(false);
            } else {
                TruckBehaviour::ResetState();
            }
            MovingObjectBehaviour::DataList flight(from, xp, reward);
            flight.isQueue = false;
            MapObjectsManager::AddMovingIcons(std::move(flight));
            if (AudioManager* audio = AudioManager::Singleton()) {
                audio->Play("spread_coins");
            }
        } else {
            TruckBehaviour::ResetState();
            // The flight takes the experience as a separate value; here it has to travel as one
            // more item in the list.
            reward.emplace_back("xp", xp);
            ProfileManager::AddItemsFromDefferedResponseToUI(reward);
        }
        replace();
        // Cleared before the redraw, or the slot's new order would still be drawn torn as the one
        // in delivery.
        state.progressId = DEFAULT_ORDER_ID;
        if (home) {
            UpdateOrdersSprites();
        }
        if (farmLoaded) {
            NoteSeasonChange(seasonBefore);
        }
        if (reload) {
            LoadData(0);
        }
        // The callback runs only on the own farm; callers must not count on it for cleaning up
        // elsewhere.
        if (home && callback) {
            callback();
        }
    });
}

// --- the board object --------------------------------------------------------------------

void OrderBoardBehaviour::Start() { Setup(); }

// May be called more than once; the flag keeps the inventory handlers from being set up again.
void OrderBoardBehaviour::Setup() {
    if (m_SetUp) {
        return;
    }
    m_SetUp = true;
    SubscribeInventory();
    // Orders may have arrived before this object existed. If they have not, ShowOrders starts the
    // ticks once they do.
    if (state.dataSet) {
        RefreshTicks();
    }
    Redraw();
}

void OrderBoardBehaviour::OnDestroy() {
    m_Ticks.clear();
    m_InventorySubscriptions.clear();
}

// Gaining or losing items can change which orders can be filled, so both events redraw the papers
// and with them the marks.
void OrderBoardBehaviour::SubscribeInventory() {
    m_InventorySubscriptions.clear();
    MainManager* main = MainManager::Singleton();
    if (main == nullptr) {
        return;
    }
    // The handler keeps a Ref and not a bare this, so a call that comes after the board is gone
    // finds null and does nothing.
    const engine::Ref<OrderBoardBehaviour> self(this);
    const auto handler = [self](const std::string&, int) {
        if (OrderBoardBehaviour* board = self.Get()) {
            board->Redraw();
        }
    };
    m_InventorySubscriptions.push_back(main->OnInventoryAdded.Subscribe(handler));
    m_InventorySubscriptions.push_back(main->OnInventoryTaken.Subscribe(handler));
}

// Rebuilds the ticks from state.orders: old copies and subscriptions go first, so no tick is left
// for an order that was replaced or is ready.
void OrderBoardBehaviour::RefreshTicks() {
    m_Ticks.clear();
    m_TempOrders.clear();
    for (const auto& [slot, order] : state.orders) {
        if (order.leftTime() > 0) {
            m_TempOrders.emplace(slot, order);
            Subscribe(slot);
        }
    }
}

void OrderBoardBehaviour::Subscribe(int slot) {
    TimeManager* clock = TimeManager::Singleton();
    if (clock == nullptr) {
        return;
    }
    const engine::Ref<OrderBoardBehaviour> self(this);
    // One subscription per slot: a new one replaces (and disconnects) the old.
    m_Ticks.insert_or_assign(slot, clock->UpdatePerSecondAction.Subscribe([self, slot] {
        OrderBoardBehaviour* board = self.Get();
        if (board == nullptr) {
            return;
        }
        // Looked up by slot on each tick rather than held by reference, since the copy can be
        // replaced or erased between ticks.
        const auto found = board->m_TempOrders.find(slot);
        if (found != board->m_TempOrders.end()) {
            found->second.PerSecondUpdate();
        }
    }));
}

void OrderBoardBehaviour::Unsubscribe(int slot) { m_Ticks.erase(slot); }

// Takes the goods and sends the truck off. It runs no HasItems test, so whether the goods are
// there must be settled before the call.
void OrderBoardBehaviour::StartOrder(int slot, bool bought) {
    const auto found = state.orders.find(slot);
    if (slot < 0 || found == state.orders.end()) {
        engine::Log::Warning("OrderBoardBehaviour: no order in slot ", slot, " to deliver");
        return;
    }
    // Set before Redraw, which draws the paper of the delivered slot torn, and read again by
    // CompleteOrder.
    state.progressId = slot;
    ProfileManager::TakeItems(found->second.items);
    Redraw();
    if (TruckBehaviour* truck = TruckBehaviour::Current()) {
        truck->StartOrder(found->second);
    } else {
        // With no truck on the map, the static flag records that a delivery is under way.
        TruckBehaviour::hasBonus = true;
    }
    WWWManager::Singleton().Start_OrdersBoard(slot, bought);
}

// Drops an order and asks the server for the next one. Negative slots and calls made during a
// pending cancel are ignored without running the callback.
void OrderBoardBehaviour::CancellOrder(int slot, std::function<void()> callback) {
    if (state.isWaitCancelOrderResponse || slot < 0) {
        return;
    }
    // The video order is checked first because it can share its slot with a real order, which then
    // stays in place. It has its own request, so no wait flag is set.
    if (staticData && staticData->adOrderActive && slot == staticData->adIndex) {
        staticData->CancelAdOrder();
        if (callback) {
            callback();
        }
        Redraw();
        return;
    }
    state.isWaitCancelOrderResponse = true;
    const engine::Ref<OrderBoardBehaviour> self(this);
    WWWManager::Singleton().Cancel_OrdersBoard(slot, [self, slot, callback](const engine::JSONNode& answer) {
        state.isWaitCancelOrderResponse = false;
        const engine::JSONNode next = answer["new_order"];
        // Without a new order in the answer, the old one stays in its slot; the callback runs
        // either way.
        if (next.IsObject()) {
            const Order order(slot, next);
            state.orders.insert_or_assign(slot, order);
            // The state is updated even if the board has gone in the meantime; only the ticking
            // copy and the papers need the object.
            if (OrderBoardBehaviour* board = self.Get()) {
                board->m_TempOrders.insert_or_assign(slot, order);
                board->Redraw();
                // Subscribed whatever the remaining time: if the order is ready already, its first
                // tick ends the wait through UpdateOrder.
                board->Subscribe(slot);
            }
        }
        if (callback) {
            callback();
        }
    });
}

// Ends a slot's cooldown, either from the tick or when called directly, and refreshes the papers
// and an open window.
void OrderBoardBehaviour::UpdateOrder(int slot) {
    Unsubscribe(slot);
    const auto kept = m_TempOrders.find(slot);
    if (kept != m_TempOrders.end()) {
        // The ticking copy is moved back over the entry in state.orders. A time of 0 lies in the
        // past, so leftTime gives 0 and Redraw treats the order as ready.
        Order order = std::move(kept->second);
        order.available_ts = 0;
        state.orders.insert_or_assign(slot, std::move(order));
        m_TempOrders.erase(kept);
    } else if (const auto found = state.orders.find(slot); found != state.orders.end()) {
        found->second.available_ts = 0;
    }
    Redraw();
    if (OrderBoardUIBehaviour* window = OrderBoardUIBehaviour::Current(); window != nullptr && window->IsShownAndNotHiding()) {
        window->UpdateOrders();
    }
}

void OrderBoardBehaviour::ResetMapObjectState() {
    if (state.dataSet) {
        Redraw();
    }
}

std::string OrderBoardBehaviour::PaperSpriteName(int slot) const {
    // The renderer is tested as well as the range, so a slot without a paper gives an empty name.
    // Both vectors always grow together, which lets one index serve both.
    return slot >= 0 && static_cast<std::size_t>(slot) < m_PaperNames.size() && m_Papers[static_cast<std::size_t>(slot)]
               ? m_PaperNames[static_cast<std::size_t>(slot)]
               : std::string();
}

// Brings every paper in line with the current state and may be called at any time. For each slot a
// real order comes first, then the video order, and otherwise the paper is removed.
void OrderBoardBehaviour::Redraw() {
    const int slots = static_cast<int>(ordersPositions.size());
    // On a visit state.orders is not consulted: slots 0 and 1 show plain papers and the others
    // none.
    if (WWWManager::IsVisiting()) {
        for (int k = 0; k < slots; ++k) {
            CheckPaper(k, k < 2);
            if (k < 2) {
                SetPaperSprite(k, plainSpriteName);
            }
        }
        return;
    }
    for (int k = 0; k < slots; ++k) {
        const auto found = state.orders.find(k);
        if (found != state.orders.end()) {
            CreatePaper(k);
            Order& order = found->second;
            // Torn stands for an order that cannot be started now: it is being delivered or is
            // cooling down.
            if (k == state.progressId || order.leftTime() != 0) {
                SetPaperSprite(k, tornSpriteName);
            } else {
                // canBeCompleted is refreshed only here and only for ready orders, so after an
                // inventory change it is current once Redraw has run.
                order.canBeCompleted = ProfileManager::HasItems(order.items);
                SetPaperSprite(k, order.canBeCompleted ? markedSpriteName : plainSpriteName);
            }
        } else if (staticData && staticData->adOrderActive && staticData->adIndex == k) {
            CreatePaper(k);
            SetPaperSprite(k, plainSpriteName);
        } else {
            RemovePaper(k);
        }
    }
}

void OrderBoardBehaviour::CheckPaper(int slot, bool show) { show ? CreatePaper(slot) : RemovePaper(slot); }

// Does nothing if the slot already has a paper, so Redraw can call it each time without making a
// second one.
void OrderBoardBehaviour::CreatePaper(int slot) {
    if (slot < 0) {
        return;
    }
    const auto index = static_cast<std::size_t>(slot);
    // Slot 4 on empty vectors makes five entries; the ones in between stay empty until their own
    // papers are made.
    if (m_Papers.size() <= index) {
        m_Papers.resize(index + 1);
        m_PaperNames.resize(index + 1);
    }
    if (m_Papers[index]) {
        return;
    }
    engine::GameObject* paper = gameObject().CreateChild("Paper" + std::to_string(slot));
    if (index < ordersPositions.size()) {
        engine::Transform::Of(*paper)->SetLocalPosition(ordersPositions[index]);
    }
    auto* renderer = paper->AddComponent<engine::SpriteRenderer>();
    renderer->SetSortingLayerName("Outmap");
    const BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get();
    // One above the board's own order, so a board at 5 puts its papers at 6 and they are drawn
    // over it; 0 stands in if there is no renderer.
    const int order = base != nullptr && base->spriteRenderer ? base->spriteRenderer->sortingOrder() : 0;
    renderer->SetSortingOrder(order + 1);
    m_Papers[index] = renderer;
    m_PaperNames[index].clear();
}

void OrderBoardBehaviour::RemovePaper(int slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= m_Papers.size()) {
        return;
    }
    const auto index = static_cast<std::size_t>(slot);
    if (engine::SpriteRenderer* paper = m_Papers[index].Get()) {
        engine::Object::Destroy(&paper->gameObject());
    }
    // The entry is emptied but not erased, since erasing would shift the later slots. Clearing the
    // name makes a new paper in this slot load its sprite again.
    m_Papers[index] = nullptr;
    m_PaperNames[index].clear();
}

void OrderBoardBehaviour::SetPaperSprite(int slot, const std::string& name) {
    // A negative slot turns into a very large index and fails the size test, so it ends as no
    // paper.
    const auto index = static_cast<std::size_t>(slot);
    engine::SpriteRenderer* paper = index < m_Papers.size() ? m_Papers[index].Get() : nullptr;
    // Redraw runs on every inventory change, and most papers keep their look; comparing names
    // avoids loading the same sprite again.
    if (paper == nullptr || m_PaperNames[index] == name) {
        return;
    }
    paper->SetSprite(MainManagerSprites::LoadSpriteOutmap(name, true));
    m_PaperNames[index] = name;
}
