/*
 * Runs the airship's orders from a shared static state, which holds the orders, cooldowns, current
 * delivery and waiting bonus and outlives the airship object that draws it. LoadData asks for the
 * list, data() files it and starts a per-second tick for each cooling slot, and ShowOrders
 * redraws. StartOrder takes the items, starts the DeliverOrder flight and tells the server; the
 * bonus then waits until CompleteOrder collects it and refills the slot. CancellOrder puts a
 * replacement among the cooling orders, and its tick ends in UpdateOrder. Board, papers and box
 * are made and destroyed on demand, so their references can be empty.
 */
#include "src/features/orders/DirigibleBehaviour.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Animator.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MovingObjectBehaviour.h"
#include "src/features/orders/DirigibleOrdersUIBehaviour.h"
#include "src/features/orders/OrdersHelpers.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/AudioManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"

namespace {

using orders_helpers::Usable;

constexpr const char* kNameId = "outmap_dirigible";
constexpr const char* kIdle = "dirigible_idle";
constexpr const char* kDisappear = "dirigible_disappear";
constexpr const char* kAppear = "dirigible_appear";
constexpr const char* kSound = "dirigible";

const int kDeliverB = engine::Animator::StringToHash("deliverB");
const int kResetT = engine::Animator::StringToHash("resetT");
const int kLockedB = engine::Animator::StringToHash("lockedB");

// A window that is playing its hiding counts as absent, so callers do not refresh one on its way
// out.
DirigibleOrdersUIBehaviour* ShownWindow() {
    DirigibleOrdersUIBehaviour* window = DirigibleOrdersUIBehaviour::Current();
    return window != nullptr && window->IsShownAndNotHiding() ? window : nullptr;
}

// Uses the current window even if it is not shown, unlike ShownWindow. UpdateStartButton runs only
// on enabling, and after it, so the window's own check has the last word.
void StartButton(bool takesTaps) {
    if (DirigibleOrdersUIBehaviour* window = DirigibleOrdersUIBehaviour::Current()) {
        window->SetStartButtonInteractable(takesTaps);
        if (takesTaps) {
            window->UpdateStartButton();
        }
    }
}

}  // namespace

// --- records -----------------------------------------------------------------------

void DirigibleBehaviour::Info::UpdateParams(const engine::JSONNode& node) {
    // Merges rather than replaces: a field absent from the node keeps its earlier value, and a
    // node that is not an object changes nothing.
    if (!node.IsObject()) {
        return;
    }
    if (node["speed_up"].Exists()) {
        speed_up = node["speed_up"].AsInt();
    }
    // The empty record asks for nothing to unlock.
    if (!node["unlock"].Exists()) {
        return;
    }
    // UpdateFromJson needs a record to write into, so the first unlock section creates one and
    // later sections refine it.
    if (!unlock) {
        unlock.emplace();
    }
    unlock->UpdateFromJson(node["unlock"]);
}

// Splits the server's bonus into experience and goods. A bonus of exp 10, coins 50 and nails 2
// gives xp 10, a price of coins and nails, and nails as the flag on the box.
DirigibleBehaviour::Order::Order(int slot, const engine::JSONNode& node) : order_id(slot) {
    const engine::JSONNode bonus = node["bonus"];
    xp = bonus["exp"].AsInt();
    if (bonus.IsObject()) {
        for (const auto& [key, value] : bonus.Children()) {
            // Experience is already held in xp; left in the price as well it would be paid out
            // twice.
            if (key == "xp" || key == "exp") {
                continue;
            }
            price.emplace_back(MainManager::Item::ToClientNameId(key), value.AsInt());
            // Coins never become the flag. With several other goods the last one read wins, and a
            // bonus of coins alone leaves the flag empty.
            if (key != "coins") {
                bonusFlagSname = MainManager::Item::ToClientNameId(key);
            }
        }
    }
    const engine::JSONNode list = node["list"];
    if (list.IsArray()) {
        for (const auto& [unused, entry] : list.Children()) {
            const std::string sname = entry["sname"].Value();
            // An entry whose name is not usable is dropped whole, so its amount is not asked for.
            if (Usable(sname)) {
                items.emplace_back(MainManager::Item::ToClientNameId(sname), entry["amount"].AsInt());
            }
        }
    }
    available_ts = static_cast<double>(node["ts"].AsLong());
}

// Clamped at zero, so an order that is due gives exactly 0 and Redraw can compare with it
// directly. With available_ts 100, a clock at 70 gives 30 and a clock at 130 gives 0.
double DirigibleBehaviour::Order::leftTime() const {
    return std::max(available_ts - TimeManager::currentTime(), 0.0);
}

void DirigibleBehaviour::Order::PerSecondUpdate() const {
    if (leftTime() > 0) {
        return;
    }
    // Ending the cooldown drops this order from the cooling ones: the slot
    // is read first and nothing of the order after.
    const int slot = order_id;
    // Without an airship nothing is changed: the order stays among the cooling ones and its tick
    // tries again the next second.
    if (DirigibleBehaviour* airship = Current()) {
        airship->UpdateOrder(slot);
    }
}

// Server keys count from one, slots from zero: "order_3" and a bare "3" both give slot 2. A key
// without a clean number, such as "order_" or "order_x", gives -1.
int DirigibleBehaviour::SlotOfKey(const std::string& key) {
    const std::size_t cut = key.rfind('_');
    const std::string_view digits = cut == std::string::npos ? std::string_view(key) : std::string_view(key).substr(cut + 1);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character it can't use and still reports success, so "3a"
    // would pass as 3 without the check that everything was read.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        value = 0;
    }
    return value - 1;
}

DirigibleBehaviour::Data::Data(const engine::JSONNode& answer) {
    const engine::JSONNode list = answer["list"];
    // Anything but an object leaves the orders empty and progress_id at its initial value.
    if (!list.IsObject()) {
        return;
    }
    for (const auto& [key, value] : list.Children()) {
        const int slot = SlotOfKey(key);
        orders.emplace_back(slot, value);
        // A complete order is one whose bonus waits to be collected. If several are marked, the
        // last one read is kept.
        if (value["complete"].AsBool()) {
            progress_id = slot;
        }
    }
}

// --- class-level entry points --------------------------------------------------------

void DirigibleBehaviour::ResetStaticParams() { state = State{}; }

// Null while there is no map manager or no airship on the map. Static methods must check it, since
// answers and ticks can arrive at such a time.
DirigibleBehaviour* DirigibleBehaviour::Current() {
    const MapObjectsManager* manager = MapObjectsManager::Singleton();
    return manager != nullptr ? manager->dirigible.Get() : nullptr;
}

void DirigibleBehaviour::SetInfo(const engine::JSONNode& section) {
    // The first section creates the record and later ones are merged into it. The void cast gives
    // both arms of the conditional the same type.
    state.info ? state.info->UpdateParams(section) : void(state.info.emplace(section));
}

std::optional<UnlockUIBehaviour::Info> DirigibleBehaviour::UnlockRequirement() {
    return state.info ? state.info->unlock : std::nullopt;
}

// Unlocking reuses orders that were already loaded and asks the server only when there are none.
// The flag is stored first, so it holds even without an airship to show it.
void DirigibleBehaviour::isUnlocked(bool value) {
    state.isUnlocked = value;
    if (value) {
        state.isDataInited ? ApplyKept() : LoadData();
    }
    if (DirigibleBehaviour* airship = Current()) {
        airship->SetAnimatorBool(kLockedB, !value);
        airship->CheckComponents(value);
    }
}

void DirigibleBehaviour::LoadData() {
    // On a visit the state is left untouched, so the player's own orders are still there
    // afterwards.
    if (WWWManager::IsVisiting()) {
        return;
    }
    // Stays false until ShowOrders has the new list; meanwhile RestAt leaves the board alone and
    // isUnlocked(true) asks for the list again.
    state.isDataInited = false;
    WWWManager::Singleton().LoadDirigibleOrders([](const engine::JSONNode& answer) { OnLoadData(answer); });
}

// A fresh list settles whatever was pending, so both wait flags are dropped; one left standing
// would block later collects or cancels.
void DirigibleBehaviour::OnLoadData(const engine::JSONNode& answer) {
    state.isWaitCompleteOrderResponse = false;
    state.isWaitCancelOrderResponse = false;
    data(Data(answer));
}

void DirigibleBehaviour::data(const Data& value) {
    // Old ticks go first, so that none of them acts on an order of the new list.
    state.ticks.clear();
    state.progressId = value.progress_id;
    state.orders.clear();
    state.m_TempOrders.clear();
    for (const Order& order : value.orders) {
        // The first order of a slot wins.
        if (!state.orders.emplace(order.order_id, order).second) {
            continue;
        }
        // A cooling order is held twice: in orders for drawing and in m_TempOrders for its tick.
        // One that is already available needs no tick.
        if (order.leftTime() > 0 && state.m_TempOrders.emplace(order.order_id, order).second) {
            Subscribe(order.order_id);
        }
    }
    if (state.progressId != DEFAULT_ORDER_ID) {
        const auto found = state.orders.find(state.progressId);
        const std::string flag = found != state.orders.end() && found->second ? found->second->bonusFlagSname : "";
        // The sprite is set before hasGold(true), because a box created there takes its flag from
        // bonusSprite at once.
        state.bonusSprite = flag.empty() ? nullptr : MainManagerSprites::LoadSpriteIcon(flag, true);
        hasGold(true);
    }
    ShowOrders();
}

void DirigibleBehaviour::ShowOrders() {
    UpdateOrdersSprites();
    // Marks the list as usable before the window is refreshed from it.
    state.isDataInited = true;
    if (DirigibleOrdersUIBehaviour* window = ShownWindow()) {
        window->UpdateOrders();
        window->UpdateSelectedElement();
    }
}

// Rebuilds the cooling orders and their ticks from orders already in memory, without asking the
// server. An order that came due in the meantime is left out, as its leftTime is 0.
void DirigibleBehaviour::ApplyKept() {
    state.m_TempOrders.clear();
    for (const auto& [slot, order] : state.orders) {
        if (order && order->leftTime() > 0) {
            state.m_TempOrders.insert_or_assign(slot, *order);
            Subscribe(slot);
        }
    }
    if (state.progressId != DEFAULT_ORDER_ID) {
        const auto found = state.orders.find(state.progressId);
        const std::string flag = found != state.orders.end() && found->second ? found->second->bonusFlagSname : "";
        state.bonusSprite = flag.empty() ? nullptr : MainManagerSprites::LoadSpriteIcon(flag, true);
        hasGold(true);
        if (DirigibleBehaviour* airship = Current()) {
            // CheckBox leaves an existing box as it is, so its flag is set here explicitly.
            airship->SetFlagOnBox();
        }
    }
    ShowOrders();
}

void DirigibleBehaviour::InitByStaticParams() {
    if (state.isUnlocked) {
        ApplyKept();
    }
}

void DirigibleBehaviour::Subscribe(int slot) {
    TimeManager* clock = TimeManager::Singleton();
    if (clock == nullptr) {
        return;
    }
    // One subscription per slot: a new one replaces (and disconnects) the old.
    state.ticks.insert_or_assign(slot, clock->UpdatePerSecondAction.Subscribe([slot] {
        const auto found = state.m_TempOrders.find(slot);
        if (found != state.m_TempOrders.end()) {
            found->second.PerSecondUpdate();
        }
    }));
}

// Erasing the subscription object is what disconnects the tick; a slot without one is no error.
void DirigibleBehaviour::Unsubscribe(int slot) { state.ticks.erase(slot); }

void DirigibleBehaviour::UpdateOrdersSprites() {
    if (DirigibleBehaviour* airship = Current()) {
        airship->Redraw();
    }
}

// Records the bonus even without an airship. On a visit the box is withheld, but hasBonus still
// takes the value.
void DirigibleBehaviour::hasGold(bool value) {
    state.hasBonus = value;
    if (DirigibleBehaviour* airship = Current()) {
        airship->CheckBox(value && !WWWManager::IsVisiting());
    }
}

// Answers by the box on the map, not by hasBonus, so it stays false during the outward flight
// although the bonus is already recorded.
bool DirigibleBehaviour::hasGold() {
    const DirigibleBehaviour* airship = Current();
    return airship != nullptr && airship->m_Box;
}

// The airship counts as arrived while it takes taps; DeliverOrder switches that off for the length
// of the flight.
bool DirigibleBehaviour::hasArrived() {
    const DirigibleBehaviour* airship = Current();
    const BaseMapObjectBehaviour* base = airship != nullptr ? airship->baseMapObjectBehaviour.Get() : nullptr;
    return base != nullptr && base->isInteractable();
}

bool DirigibleBehaviour::canComplete() { return hasArrived() && hasGold(); }

void DirigibleBehaviour::ReplaceSlot(int slot, const engine::JSONNode& next) {
    if (next.IsObject()) {
        state.orders.insert_or_assign(slot, Order(slot, next));
    } else {
        // No answer: the slot holds no order until the list comes again.
        state.orders.insert_or_assign(slot, std::nullopt);
    }
}

// A call made while a collect is pending returns at once and its callback is never run.
void DirigibleBehaviour::CompleteOrder(std::function<void()> callback) {
    // Only a collect still on its way holds the next one back; without a
    // waiting bonus the server is asked all the same and says what it has.
    if (state.isWaitCompleteOrderResponse) {
        return;
    }
    state.isWaitCompleteOrderResponse = true;
    WWWManager::Singleton().Complete_DirigibleOrders(state.progressId, [callback](const engine::JSONNode& answer) {
        state.isWaitCompleteOrderResponse = false;
        // Read when the answer arrives, and before progressId is reset further down.
        const int slot = state.progressId;
        // The bonus box is taken before anything flies from it.
        engine::Vector3 from{};
        if (DirigibleBehaviour* airship = Current()) {
            const engine::Vector3 at = engine::Transform::Of(airship->gameObject())->position();
            from = {at.x + airship->bonusBoxDefaultPosition.x, at.y + airship->bonusBoxDefaultPosition.y,
                    at.z + airship->bonusBoxDefaultPosition.z};
        }
        hasGold(false);
        const auto found = state.orders.find(slot);
        // A copy is needed: ReplaceSlot overwrites the stored order below, while its xp and price
        // are still to be paid. A slot without an order pays only the drops.
        Order order = found != state.orders.end() && found->second ? *found->second : Order();
        // Entries naming no material ("" or "-") carry nothing.
        const std::vector<MainManager::Item> drops = MainManager::Item::ParserArray(answer["Drop"], "material", "count");
        const bool home = MainManager::IsOnMainScene() && !WWWManager::IsVisiting();
        if (home) {
            // Experience travels as its own argument of the flight, so the reward list here holds
            // only goods.
            std::vector<MainManager::Item> reward = drops;
            reward.insert(reward.end(), order.price.begin(), order.price.end());
            MovingObjectBehaviour::DataList flight(from, order.xp, reward);
            flight.isQueue = false;
            MapObjectsManager::AddMovingIcons(std::move(flight));
            if (AudioManager* audio = AudioManager::Singleton()) {
                audio->Play("spread_coins");
            }
        }
        // A negative slot stands for no order and must not become a key in orders.
        if (slot >= 0) {
            ReplaceSlot(slot, answer["new_order"]);
        }
        // Frees StartOrder for the next delivery. It has to come before the redraw, which would
        // otherwise still show this slot as torn off.
        state.progressId = DEFAULT_ORDER_ID;
        // An answer without the slot's next order leaves it empty: the list
        // is asked for anew. A collect the transfer sent again after its
        // answer was lost is answered so ("request_repeated"), while the
        // server already holds the slot's next order; an unanswered one is
        // reloaded by the request itself.
        if (answer.Exists() && !answer["new_order"].IsObject()) {
            LoadData();
        }
        // Away from the home scene, or on a visit, no icons fly: the same reward goes to the
        // profile's UI with xp as one more item. This path returns before the redraw and does not
        // run the callback.
        if (!home) {
            std::vector<MainManager::Item> reward = order.price;
            reward.emplace_back("xp", order.xp);
            reward.insert(reward.end(), drops.begin(), drops.end());
            ProfileManager::AddItemsFromDefferedResponseToUI(reward);
            return;
        }
        UpdateOrdersSprites();
        if (callback) {
            callback();
        }
    });
}

void DirigibleBehaviour::ResetMapObjectState() {
    if (DirigibleBehaviour* airship = Current()) {
        airship->RestAt();
    }
}

// --- the airship object ------------------------------------------------------------------

void DirigibleBehaviour::Start() { Setup(); }

// Runs once per airship, however often it is called; a second run would start the clip loading
// again.
void DirigibleBehaviour::Setup() {
    if (m_SetUp) {
        return;
    }
    m_SetUp = true;
    m_InventorySubscriptions.clear();
    if (MainManager* main = MainManager::Singleton()) {
        // The handler keeps a reference that it checks on each call, not a bare this, so a late
        // inventory event finds nothing instead of a destroyed airship.
        const engine::Ref<DirigibleBehaviour> self(this);
        const auto handler = [self](const std::string&, int) {
            if (DirigibleBehaviour* airship = self.Get()) {
                airship->Redraw();
            }
        };
        m_InventorySubscriptions.push_back(main->OnInventoryAdded.Subscribe(handler));
        m_InventorySubscriptions.push_back(main->OnInventoryTaken.Subscribe(handler));
    }
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get()) {
        base->isInteractable(true);
    }
    SetAnimatorBool(kLockedB, !state.isUnlocked);
    CheckComponents(state.isUnlocked);
    // Raised before the routine starts, because LoadClips lowers it at its end: raised afterwards,
    // it could stay up if the routine finished at once. If the routine can't start it is lowered
    // here, or a delivery would wait in vain.
    m_ClipsLoading = true;
    if (!StartRoutine(LoadClips()).IsValid()) {
        m_ClipsLoading = false;
    }
}

void DirigibleBehaviour::OnDestroy() {
    m_InventorySubscriptions.clear();
    // As when the flight is cut short at rest: its sound, also a loop of it,
    // does not outlive the airship.
    if (m_Flight.IsValid()) {
        m_Flight = {};
        if (AudioManager* audio = AudioManager::Singleton()) {
            audio->StopLooped(kSound);
        }
    }
}

engine::Routine DirigibleBehaviour::LoadClips() {
    // The clips come in the airship's own bundle, downloaded after it is
    // placed; the template carries the clip player only.
    BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get();
    const engine::Ref<engine::Animation> player = base != nullptr ? base->animation : engine::Ref<engine::Animation>();
    for (const char* name : {kIdle, kDisappear, kAppear}) {
        // Clips the player already has are not loaded again.
        if (player && player->HasClip(name)) {
            continue;
        }
        auto load = MainManagerAssetLoaders::LoadAnimationAsync(kNameId, name, {}, "");
        const auto clip = co_await load;
        // The player is checked again after the wait, as it may be gone by then. A clip that
        // failed to load is skipped and the others still go in.
        if (clip && player) {
            player->AddClip(name, clip,
                            clip->isLooping ? engine::Animation::WrapMode::Loop : engine::Animation::WrapMode::Once);
        }
    }
    m_ClipsLoading = false;
    // A flight under way must not be interrupted by the idle clip; DeliverOrder returns to idle
    // itself.
    if (!m_Flight.IsValid()) {
        PlayClip(kIdle, 0.f);
    }
}

void DirigibleBehaviour::InitializeContent() {
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get()) {
        base->InitializeContent();
    }
    PlayClip(kIdle, 0.f);
}

// Without a player the length is 0, so the waits in DeliverOrder take no time instead of holding
// up the delivery.
float DirigibleBehaviour::ClipLength(const std::string& name) const {
    const BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get();
    const engine::Animation* player = base != nullptr ? base->animation.Get() : nullptr;
    return player != nullptr ? player->GetClipLength(name) : 0.f;
}

// The start is given as a share of the clip: 0.75 of a 4-second clip starts at second 3. A clip
// that is not loaded yet is silently skipped.
void DirigibleBehaviour::PlayClip(const std::string& name, float fromNormalised) {
    BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get();
    engine::Animation* player = base != nullptr ? base->animation.Get() : nullptr;
    if (player != nullptr && player->HasClip(name)) {
        player->PlayAt(name, fromNormalised * player->GetClipLength(name), 0);
    }
}

void DirigibleBehaviour::SetAnimatorBool(int id, bool value) {
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get()) {
        base->SetAnimatorParameterBool(id, value);
    }
}

// Changes the local state first and tells the server last. A refused call takes no items and sends
// nothing.
void DirigibleBehaviour::StartOrder(int slot, bool bought) {
    const auto found = state.orders.find(slot);
    // A second delivery while a bonus waits would take its slot's place.
    if (slot < 0 || found == state.orders.end() || !found->second || state.progressId != DEFAULT_ORDER_ID) {
        engine::Log::Warning("DirigibleBehaviour: no order in slot ", slot, " to deliver");
        return;
    }
    // Set before the redraw, which shows the slot in progress as torn off.
    state.progressId = slot;
    ProfileManager::TakeItems(found->second->items);
    Redraw();
    const std::string& flag = found->second->bonusFlagSname;
    state.bonusSprite = flag.empty() ? nullptr : MainManagerSprites::LoadSpriteIcon(flag, true);
    SetFlagOnBox();
    // Two flights at once would both steer the clips and the box, so the running one is stopped
    // first.
    if (m_Flight.IsValid()) {
        StopRoutine(m_Flight);
    }
    m_Flight = StartRoutine(DeliverOrder());
    WWWManager::Singleton().Start_DirigibleOrders(slot, bought);
}

engine::Routine DirigibleBehaviour::DeliverOrder() {
    // Shortens the flight during the tutorial; otherwise the clips run at full length.
    const float k = TutorialManager::m_IsTutorial() ? tutorialDuration : 1.f;
    // Recorded at take-off, while the box itself appears only halfway. A flight cut short by
    // RestAt therefore still ends with its bonus on show.
    state.hasBonus = true;
    StartButton(false);
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get()) {
        // Taps stay off until the end of the flight, which also keeps hasArrived and canComplete
        // false.
        base->isInteractable(false);
    }
    // The clips give the flight its length: a delivery sent before they are
    // in waits for them, and flies without them once they are long overdue.
    const double clipsDue = engine::Time::time() + CLIP_WAIT_SECONDS;
    while (m_ClipsLoading && engine::Time::time() < clipsDue) {
        co_await engine::NextFrame();
    }
    AudioManager* audio = AudioManager::Singleton();
    if (audio != nullptr) {
        audio->Play(kSound);
    }
    PlayClip(kDisappear, 0.f);
    SetAnimatorBool(kDeliverB, true);
    // The clip keeps its speed and is cut off early: with k at 0.25, a 4-second clip is left after
    // 1 second.
    co_await engine::WaitForSeconds(ClipLength(kDisappear) * k);

    // The box is created between the two clips, so the airship comes back carrying it.
    hasGold(true);
    // Starts late enough to finish on the last pose: with k at 0.25, a 4-second clip starts at
    // second 3 and the wait below is the remaining 1 second.
    PlayClip(kAppear, 1.f - k);
    // Fetched anew, because the pointer from before the wait may no longer be valid.
    if ((audio = AudioManager::Singleton()) != nullptr) {
        audio->Play(kSound);
    }
    co_await engine::WaitForSeconds(ClipLength(kAppear) * k);

    SetAnimatorBool(kDeliverB, false);
    PlayClip(kIdle, 0.f);
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get()) {
        base->isInteractable(true);
    }
    StartButton(true);
    // An empty handle means no flight; LoadClips, RestAt and OnDestroy all go by it.
    m_Flight = {};
}

// One cancel at a time for all slots. A call refused here never runs its callback, whereas an
// answered one runs it whatever the outcome.
void DirigibleBehaviour::CancellOrder(int slot, std::function<void()> callback) {
    if (state.isWaitCancelOrderResponse || slot < 0) {
        return;
    }
    state.isWaitCancelOrderResponse = true;
    WWWManager::Singleton().Cancel_DirigibleOrders(slot, [slot, callback](const engine::JSONNode& answer) {
        state.isWaitCancelOrderResponse = false;
        const engine::JSONNode next = answer["new_order"];
        std::optional<Order> stored;
        // The server's new order is preferred. Without one the old order is kept with a cooldown,
        // and if the slot has none either, nothing is stored.
        if (answer.Exists() && next.IsObject()) {
            stored = Order(slot, next);
        } else if (const auto found = state.orders.find(slot); found != state.orders.end() && found->second) {
            // The server never said what it did: the old order cools for an hour.
            stored = *found->second;
            stored->available_ts = TimeManager::currentTime() + CANCEL_WITHOUT_ANSWER_COOLDOWN;
        }
        if (stored) {
            state.orders.insert_or_assign(slot, *stored);
            // Entered as cooling whatever its time: an order that is already available is released
            // by its first tick, through UpdateOrder.
            state.m_TempOrders.insert_or_assign(slot, *stored);
        }
        UpdateOrdersSprites();
        if (stored) {
            Subscribe(slot);
        }
        if (callback) {
            callback();
        }
    });
}

// Makes the slot's order available now and ends its tick. The cooling copy replaces the one in
// orders; a slot that isn't cooling has its order released in place.
void DirigibleBehaviour::UpdateOrder(int slot) {
    Unsubscribe(slot);
    const auto kept = state.m_TempOrders.find(slot);
    if (kept != state.m_TempOrders.end()) {
        Order order = std::move(kept->second);
        // Zero lies behind any current time, so the order stays available even if the clock is
        // later set back.
        order.available_ts = 0;
        state.orders.insert_or_assign(slot, std::move(order));
        state.m_TempOrders.erase(kept);
    } else if (const auto found = state.orders.find(slot); found != state.orders.end() && found->second) {
        found->second->available_ts = 0;
    }
    Redraw();
    if (DirigibleOrdersUIBehaviour* window = ShownWindow()) {
        window->UpdateOrders();
    }
}

// Brings the airship to rest from any point of a flight. It ends the routine and then restores by
// hand what the routine would have done: taps, animator, button, idle clip and positions.
void DirigibleBehaviour::RestAt() {
    // Before the list is in, the board is left as it is.
    if (state.isDataInited) {
        CheckComponents(state.isUnlocked);
    }
    // Shows the box at once if the delivery had begun, even when the flight never got as far as
    // creating it.
    hasGold(state.hasBonus);
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get()) {
        base->isInteractable(true);
        base->SetAnimatorParameterTrigger(kResetT);
        base->SetAnimatorParameterBool(kDeliverB, false);
    }
    if (m_Flight.IsValid()) {
        StopRoutine(m_Flight);
        m_Flight = {};
    }
    // The flight's sound ends with it, also a loop of it that still runs.
    if (AudioManager* audio = AudioManager::Singleton()) {
        audio->StopLooped(kSound);
    }
    StartButton(true);
    PlayClip(kIdle, 0.f);
    // A flight cut short leaves the picture where its clip had it: the
    // arrival's last pose puts it back home.
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get(); base != nullptr && base->animation) {
        base->animation->Sample(kAppear, base->animation->GetClipLength(kAppear));
    }
    // The stored defaults are written after the sampled pose, so they have the last word on
    // position and scale.
    if (engine::GameObject* airship = body.Get()) {
        engine::Transform::Of(*airship)->SetPosition(dirigibleDefaultPosition);
    }
    if (engine::GameObject* anchor = boxAnchor.Get()) {
        engine::Transform::Of(*anchor)->SetLocalPosition(bonusBoxDefaultPosition);
    }
    if (engine::GameObject* under = shadow.Get()) {
        engine::Transform::Of(*under)->SetLocalScale(shadowDefaultScale);
    }
}

// Can be called repeatedly: an existing board is kept and only redrawn. Switching off removes the
// pictures but not the orders or hasBonus.
void DirigibleBehaviour::CheckComponents(bool active) {
    if (active) {
        if (!m_Board) {
            engine::GameObject* board = gameObject().CreateChild("OrderBoard");
            engine::Transform::Of(*board)->SetLocalPosition(boardPosition);
            auto* renderer = board->AddComponent<engine::SpriteRenderer>();
            renderer->SetSortingLayerName("Outmap");
            const BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get();
            const int order = base != nullptr && base->spriteRenderer ? base->spriteRenderer->sortingOrder() : 0;
            // Drawing order is stacked from the airship's own: if that is 10, the board is 11,
            // papers and box are 12 and the flag on the box is 13.
            renderer->SetSortingOrder(order + 1);
            renderer->SetSprite(MainManagerSprites::LoadSpriteOutmap(boardSpriteName, true));
            m_Board = board;
        }
        // Redraw does nothing without a board, so it has to follow the board's creation.
        Redraw();
    } else {
        // The papers' entries are emptied along with the board, so a later board starts with new
        // ones.
        for (int k = 0; k < static_cast<int>(m_Papers.size()); ++k) {
            CheckPaper(k, false);
        }
        if (engine::GameObject* board = m_Board.Get()) {
            engine::Object::Destroy(board);
        }
        m_Board = nullptr;
        CheckBox(false);
    }
    if (engine::GameObject* stars = starsObject.Get()) {
        stars->SetActive(active);
    }
}

// Creating and removing are both safe to repeat: an existing box is kept, and removing a missing
// one only clears the references.
void DirigibleBehaviour::CheckBox(bool active) {
    if (!active) {
        if (engine::GameObject* box = m_Box.Get()) {
            engine::Object::Destroy(box);
        }
        m_Box = nullptr;
        m_FlagRenderers.clear();
        return;
    }
    if (m_Box) {
        return;
    }
    engine::GameObject* anchor = boxAnchor.Get();
    // Without an anchor the box hangs on the airship itself.
    engine::GameObject* box = (anchor != nullptr ? *anchor : gameObject()).CreateChild("BonusBox");
    const BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get();
    const int order = base != nullptr && base->spriteRenderer ? base->spriteRenderer->sortingOrder() : 0;
    auto* picture = box->AddComponent<engine::SpriteRenderer>();
    picture->SetSortingLayerName("Outmap");
    picture->SetSortingOrder(order + 2);
    picture->SetSprite(MainManagerSprites::LoadSpriteOutmap(boxSpriteName, true));
    engine::GameObject* bonuses = box->CreateChild("Bonuses");
    engine::GameObject* star = bonuses->CreateChild("Star");
    engine::Transform::Of(*star)->SetLocalPosition({0.f, 0.1f, 0.f});
    engine::Transform::Of(*star)->SetLocalScale({0.5f, 0.5f, 1.f});
    auto* flag = star->AddComponent<engine::SpriteRenderer>();
    flag->SetSortingLayerName("Outmap");
    flag->SetSortingOrder(order + 3);
    m_Box = box;
    m_FlagRenderers.clear();
    for (engine::SpriteRenderer* renderer : bonuses->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        // Only renderers on objects named "Star" take the bonus picture, so renaming that child
        // would leave the flag blank.
        if (renderer->gameObject().name() == "Star") {
            m_FlagRenderers.emplace_back(renderer);
        }
    }
    SetFlagOnBox();
}

// A bonus of coins alone has no flag name, so the sprite is null and the flag is emptied.
void DirigibleBehaviour::SetFlagOnBox() {
    for (const auto& renderer : m_FlagRenderers) {
        if (engine::SpriteRenderer* flag = renderer.Get()) {
            flag->SetSprite(state.bonusSprite);
        }
    }
}

// The name is given only while the paper exists; an unknown, negative or empty slot gives an empty
// string.
std::string DirigibleBehaviour::PaperSpriteName(int slot) const {
    const auto index = static_cast<std::size_t>(slot);
    return slot >= 0 && index < m_Papers.size() && m_Papers[index] ? m_PaperNames[index] : std::string();
}

void DirigibleBehaviour::Redraw() {
    // Only slots with a position on the board are drawn; an order in a higher slot stays in the
    // state unseen.
    const int slots = static_cast<int>(ordersPositions.size());
    if (!m_Board) {
        return;
    }
    const auto paper = [this](int k, const std::string& name) {
        // CheckPaper comes first because it also grows the two arrays that are indexed below.
        CheckPaper(k, true);
        const auto index = static_cast<std::size_t>(k);
        // The sprite is loaded only when its name changes, which keeps the redraw after each
        // inventory change cheap.
        if (engine::SpriteRenderer* renderer = m_Papers[index].Get(); renderer != nullptr && m_PaperNames[index] != name) {
            renderer->SetSprite(MainManagerSprites::LoadSpriteOutmap(name, true));
            m_PaperNames[index] = name;
        }
    };
    if (WWWManager::IsVisiting()) {
        for (int k = 0; k < slots; ++k) {
            // On a visit the orders are not consulted: the first three slots show a plain paper
            // and the rest none.
            k < 3 ? paper(k, defaultOrderSprite) : CheckPaper(k, false);
        }
        return;
    }
    for (int k = 0; k < slots; ++k) {
        const auto found = state.orders.find(k);
        if (found == state.orders.end() || !found->second) {
            CheckPaper(k, false);
            continue;
        }
        Order& order = *found->second;
        // The delivered slot and cooling ones look alike. This test comes first, so a torn-off
        // paper never shows the mark and its canBeCompleted is not refreshed.
        if (k == state.progressId || order.leftTime() != 0) {
            paper(k, tearedOffOrderSprite);
        } else {
            // Refreshed on each redraw, which the inventory handlers from Setup trigger, so the
            // mark follows the player's stock.
            order.canBeCompleted = ProfileManager::HasItems(order.items);
            paper(k, order.canBeCompleted ? markedOrderSprite : defaultOrderSprite);
        }
    }
}

// Creates or removes one paper without choosing its picture, which is left to Redraw.
void DirigibleBehaviour::CheckPaper(int slot, bool active) {
    if (slot < 0) {
        return;
    }
    const auto index = static_cast<std::size_t>(slot);
    // Both arrays grow together so one index serves both: slot 4 on empty arrays makes five
    // entries, four of them without a paper.
    if (m_Papers.size() <= index) {
        m_Papers.resize(index + 1);
        m_PaperNames.resize(index + 1);
    }
    if (!active) {
        if (engine::SpriteRenderer* paper = m_Papers[index].Get()) {
            engine::Object::Destroy(&paper->gameObject());
        }
        m_Papers[index] = nullptr;
        m_PaperNames[index].clear();
        return;
    }
    engine::GameObject* board = m_Board.Get();
    if (m_Papers[index] || board == nullptr) {
        return;
    }
    engine::GameObject* paper = board->CreateChild("Paper" + std::to_string(slot));
    engine::Transform* place = engine::Transform::Of(*paper);
    place->SetLocalScale({0.75f, 0.75f, 1.f});
    if (index < ordersPositions.size()) {
        place->SetLocalPosition(ordersPositions[index]);
    }
    auto* renderer = paper->AddComponent<engine::SpriteRenderer>();
    renderer->SetSortingLayerName("Outmap");
    const engine::SpriteRenderer* under = board->GetComponent<engine::SpriteRenderer>();
    // Papers lie one step above the board, or at 1 if the board has no renderer.
    renderer->SetSortingOrder(under != nullptr ? under->sortingOrder() + 1 : 1);
    m_Papers[index] = renderer;
    // An empty name makes Redraw load the new paper's sprite, even if it is the same picture the
    // slot had before.
    m_PaperNames[index].clear();
}
