/*
 * Holds the sanctuary's animal orders, one per animal card, and runs their timers, delivery,
 * cancelling and speed-up. Server answers become Order objects in ParseData, and SetData puts them
 * into three shared containers: orders by id, sortedOrdersList for display, and m_TempOrders for
 * those with a wait. A waiting order listens to the per-second clock until its time is up, then
 * RemoveTimerOfOrder opens it. Delivery is a coroutine that takes the goods, sends the request,
 * credits the rewards and plays their flight. Its answer may arrive before or after that flight
 * ends, and both orders of events are handled.
 */
#include "src/sanctuary/SanctuaryAnimalOrdersManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/ui/Image.h"
#include "src/core/MainManager.h"
#include "src/core/NotInClient.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/bank/BankUIBehaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/sanctuary/SanctuaryAnimalBehaviour.h"
#include "src/sanctuary/SanctuaryAnimalOrdersElementUIBehaviour.h"
#include "src/sanctuary/SanctuaryAnimalOrdersUIBehaviour.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/sanctuary/SanctuaryMapObjectManager.h"
#include "src/ui/ItemCountElementUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/HudUIBehaviour.h"
#include "src/ui/hud/MovingUIBehaviour.h"

namespace {
namespace animal_orders_manager {

// A second delivery within this many seconds of the last one is a double tap.
constexpr double kDeliverGuardSeconds = 2.0;
// The window shows within a few frames; past this the delivery gives up
// before it takes anything.
constexpr double kWindowWaitSeconds = 5.0;
// Flown reward icons at most: the window has three reward widgets.
constexpr int kFlownRewards = 3;

// Whole seconds, rounded down, to match the integer timestamps that orders keep.
long long Now() { return static_cast<long long>(std::floor(TimeManager::time())); }

// A missing or null node gives the fallback, so a partial answer can't wipe a value that is
// already known.
int ReadInt(const engine::JSONNode& node, int fallback) {
    return node.Exists() && !node.IsNull() ? node.AsInt() : fallback;
}

// Appends to items without clearing it. Entries may sit in an array or an object, as the keys are
// ignored, and an entry without a name is skipped.
void ReadItems(const engine::JSONNode& node, std::vector<MainManager::Item>& items) {
    if (!node.IsArray() && !node.IsObject()) {
        return;
    }
    for (const auto& [key, entry] : node.Children()) {
        const engine::JSONNode sname = entry["sname"];
        if (!sname.Exists() || sname.IsNull() || sname.Value().empty()) {
            continue;
        }
        items.emplace_back(MainManager::Item::ToClientNameId(sname.Value()), entry["amount"].AsInt());
    }
}

}  // namespace animal_orders_manager
}  // namespace
using namespace animal_orders_manager;

// --- Info ------------------------------------------------------------------------------------------

SanctuaryAnimalOrdersManager::Info::Info(const std::string& card, const engine::JSONNode& node) : animalServerSname(card) {
    // Goes through Update so that first load and later reloads read the settings by the same
    // rules.
    Update(node);
}

void SanctuaryAnimalOrdersManager::Info::Update(const engine::JSONNode& node) {
    speedUpRubies = ReadInt(node["speedup"], speedUpRubies);
    if (const engine::JSONNode period = node["period"]; period.Exists() && !period.IsNull()) {
        // The period comes in hours and is kept in seconds, since it is later added to a timestamp
        // in seconds: 8 becomes 28800.
        nextOrderWaitTime = period.AsInt() * 3600;
    }
}

// --- Order -----------------------------------------------------------------------------------------

SanctuaryAnimalOrdersManager::Order::Order(const engine::JSONNode& node, const std::string& card) : order_id(card) {
    // The speed-up price is taken from infoDict at construction, so the settings must be loaded
    // before orders are built. A later change of the settings does not reach this field of an
    // existing order.
    if (const auto found = infoDict.find(card); found != infoDict.end()) {
        info = found->second;
        orderSpeedupPrice = found->second.speedUpRubies;
    }
    const auto& snames = SanctuaryManager::collectionSnameList;
    // The position in the collection list is the sort key of the order. ParseData drops orders
    // whose index is negative.
    if (const auto at = std::find(snames.begin(), snames.end(), card); at != snames.end()) {
        orderIndex = static_cast<int>(at - snames.begin());
    }
    if (const engine::JSONNode bonus = node["bonus"]; bonus.IsObject()) {
        for (const auto& [name, count] : bonus.Children()) {
            // Bonuses come as name and count pairs. Zero counts are skipped so that they don't use
            // up one of the few reward widgets.
            const int amount = count.AsInt();
            if (amount == 0) {
                continue;
            }
            // The server's "exp" is "xp" in the client; other names go through the usual
            // conversion.
            bonuses.emplace_back(name == "exp" ? std::string("xp") : MainManager::Item::ToClientNameId(name), amount);
        }
    }
    SortBonuses(bonuses);
    ReadItems(node["order"], items);
    // Without a timestamp the order gets 0, which lies in the past and so means no wait.
    available_ts = node["ts"].Exists() && !node["ts"].IsNull() ? static_cast<long long>(node["ts"].AsDouble()) : 0;
}

// Puts pinecones first, then coins, then the rest: xp, coins, pinecone becomes pinecone, coins,
// xp. The stable sort keeps the order within a rank. The sequence matters because reward widgets
// and flying icons are matched to bonuses by index, and bonuses beyond the third get no icon.
void SanctuaryAnimalOrdersManager::Order::SortBonuses(std::vector<MainManager::Item>& bonuses) {
    const auto rank = [](const MainManager::Item& item) {
        if (item.name_id == SanctuaryManager::NAME_ID_WILD_SANCTUARY_PINECONE) {
            return 0;
        }
        return item.name_id == "coins" ? 1 : 2;
    };
    std::stable_sort(bonuses.begin(), bonuses.end(),
                     [&](const MainManager::Item& a, const MainManager::Item& b) { return rank(a) < rank(b); });
}

bool SanctuaryAnimalOrdersManager::Order::hasTimer() const {
    // A completed order counts as waiting whatever its available_ts says, which keeps it from
    // being offered again before the next order takes its place.
    return isCompleted || static_cast<double>(available_ts) > TimeManager::time();
}

double SanctuaryAnimalOrdersManager::Order::leftTime() const {
    const double now = TimeManager::time();
    if (isCompleted) {
        // After a delivery the countdown runs to nextOrderTime, which the client sets itself, and
        // not to available_ts.
        return static_cast<double>(nextOrderTime) - now;
    }
    // Never below zero: with available_ts at 1000, a clock of 940 gives 60 and a clock of 1010
    // gives 0.
    return std::max(static_cast<double>(available_ts) - now, 0.0);
}

void SanctuaryAnimalOrdersManager::Order::PerSecondUpdate() {
    if (!hasTimer()) {
        RemoveTimerOfOrder(order_id);
    }
}

// Finds the shared pointer that owns this order, so that the clock's callback can hold a weak one.
// The order must therefore already be in one of the three containers when this is called;
// otherwise no tick is started.
void SanctuaryAnimalOrdersManager::Order::SubscribeTick() {
    // Dropping the former subscription first makes repeated calls harmless: an order never ticks
    // twice a second.
    tick_.Unsubscribe();
    TimeManager* clock = TimeManager::Singleton();
    if (clock == nullptr) {
        return;
    }
    // The tick must not keep a replaced order alive, nor reach a dropped one.
    std::weak_ptr<Order> self;
    // Compares addresses as well as ids, because a replaced order and its successor share the same
    // id.
    if (const auto found = orders.find(order_id); found != orders.end() && found->second.get() == this) {
        self = found->second;
    } else if (const auto held = m_TempOrders.find(order_id); held != m_TempOrders.end() && held->second.get() == this) {
        self = held->second;
    } else {
        for (const OrderPtr& listed : sortedOrdersList) {
            if (listed.get() == this) {
                self = listed;
            }
        }
    }
    if (self.expired()) {
        return;
    }
    tick_ = clock->UpdatePerSecondAction.Subscribe([self] {
        // The locked pointer also keeps the order alive through PerSecondUpdate, which may remove
        // it from the containers while it is still running.
        if (const OrderPtr order = self.lock()) {
            order->PerSecondUpdate();
        }
    });
}

void SanctuaryAnimalOrdersManager::Order::UnsubscribeTick() { tick_.Unsubscribe(); }

// --- manager ---------------------------------------------------------------------------------------

SanctuaryAnimalOrdersManager* SanctuaryAnimalOrdersManager::Singleton() {
    // Unlike the plain FindObjectOfType calls elsewhere, this adds the manager when the scene has
    // a sanctuary but no manager yet. It returns null when there is no sanctuary either.
    if (auto* found = engine::SceneManager::FindObjectOfType<SanctuaryAnimalOrdersManager>()) {
        return found;
    }
    // The farm scene's sanctuary carries its animal orders.
    SanctuaryManager* sanctuary = SanctuaryManager::Singleton();
    if (sanctuary == nullptr) {
        return nullptr;
    }
    return sanctuary->gameObject().AddComponent<SanctuaryAnimalOrdersManager>();
}

// The pointer is borrowed. A call that replaces or clears orders may destroy the object, so don't
// keep it across such a call.
SanctuaryAnimalOrdersManager::Order* SanctuaryAnimalOrdersManager::GetOrder(const std::string& id) {
    const auto found = orders.find(id);
    return found != orders.end() ? found->second.get() : nullptr;
}

void SanctuaryAnimalOrdersManager::OnLoadData(const engine::JSONNode& answer) {
    if (SanctuaryAnimalOrdersManager* manager = Singleton()) {
        // A full load brings the orders anew, so requests still marked as pending no longer block
        // delivery or cancelling.
        manager->isWaitCompleteOrderResponse = false;
        manager->isWaitCancelOrderResponse = false;
    }
    // The settings are read before ParseData below, because each Order takes its price and waiting
    // time from infoDict as it is built.
    if (const engine::JSONNode settings = answer["animals_settings"]; settings.Exists() && !settings.IsNull()) {
        const engine::JSONNode periods = settings["orders_period"];
        for (const SanctuaryManager::Collection* collection : SanctuaryManager::collectionList) {
            const engine::JSONNode node = periods[collection->cardSname];
            if (auto found = infoDict.find(collection->cardSname); found != infoDict.end()) {
                found->second.Update(node);
            } else {
                infoDict.emplace(collection->cardSname, Info(collection->cardSname, node));
            }
        }
    }
    SetData(ParseData(answer));
}

// A missing or null answer leaves data.orders unset, which SetData takes as "change nothing". An
// answer without animals gives an empty list instead, which clears the orders.
SanctuaryAnimalOrdersManager::Data SanctuaryAnimalOrdersManager::ParseData(const engine::JSONNode& answer) {
    Data data;
    if (!answer.Exists() || answer.IsNull()) {
        return data;
    }
    data.orders.emplace();
    if (const engine::JSONNode animals = answer["animals"]; animals.IsObject()) {
        for (const auto& [card, node] : animals.Children()) {
            auto order = std::make_shared<Order>(node, card);
            if (order->orderIndex >= 0) {
                data.orders->push_back(std::move(order));
            }
        }
    }
    return data;
}

void SanctuaryAnimalOrdersManager::SetData(const Data& data) {
    if (!data.orders) {
        return;
    }
    // Ticks are stopped in both containers before clearing, because after a cancel m_TempOrders
    // can hold a different object from the one in sortedOrdersList.
    for (auto& [card, held] : m_TempOrders) {
        if (held) {
            held->UnsubscribeTick();
        }
    }
    for (const OrderPtr& listed : sortedOrdersList) {
        listed->UnsubscribeTick();
    }
    orders.clear();
    m_TempOrders.clear();
    sortedOrdersList.clear();
    for (const OrderPtr& order : *data.orders) {
        // The order is added before SubscribeTick, which looks for it in the containers and would
        // otherwise start no tick.
        AddToOrderList(order);
        if (order->hasTimer()) {
            m_TempOrders.try_emplace(order->order_id, order);
            order->SubscribeTick();
        }
    }
    if (SanctuaryAnimalOrdersManager* manager = Singleton()) {
        manager->isDataInited = true;
    }
    // A window that is hidden or on its way out is not redrawn.
    if (SanctuaryAnimalOrdersUIBehaviour* window = SanctuaryAnimalOrdersUIBehaviour::Current();
        window != nullptr && window->IsShown() && window->baseUI && !window->baseUI->isHiding()) {
        window->OnChangeOrder();
    }
}

// Starts the ticks again for orders that still have time left. The orders outlive a scene, so this
// is of use when a new scene meets orders that are already loaded.
void SanctuaryAnimalOrdersManager::InitByStaticParams() {
    for (auto& [card, order] : orders) {
        if (order && order->leftTime() > 0) {
            order->UnsubscribeTick();
            order->SubscribeTick();
        }
    }
}

// Inserts an order or replaces the one with the same id, in both the sorted list and the map, and
// then updates the animal on the island.
void SanctuaryAnimalOrdersManager::AddToOrderList(const OrderPtr& order) {
    if (!order) {
        return;
    }
    const auto same = std::find_if(sortedOrdersList.begin(), sortedOrdersList.end(),
                                   [&](const OrderPtr& listed) { return listed->order_id == order->order_id; });
    if (same != sortedOrdersList.end()) {
        // The replaced object stops ticking. When the same object is added again, its tick is left
        // alone.
        if (*same != order) {
            (*same)->UnsubscribeTick();
        }
        *same = order;
    } else if (order->order_id != DEFAULT_ORDER_ID) {
        // The default id stands for "no order", so it gets no place in the displayed list.
        sortedOrdersList.push_back(order);
    }
    ResortOrders();
    orders[order->order_id] = order;
    UpdateAnimalByOrder(*order);
}

void SanctuaryAnimalOrdersManager::ResortOrders() {
    std::stable_sort(sortedOrdersList.begin(), sortedOrdersList.end(),
                     [](const OrderPtr& a, const OrderPtr& b) { return a->orderIndex < b->orderIndex; });
}

// Works out again which orders the inventory can fill. Call it after any change to the goods or to
// a timer.
void SanctuaryAnimalOrdersManager::CheckOrdersToComplete() {
    const SanctuaryAnimalOrdersManager* manager = engine::SceneManager::FindObjectOfType<SanctuaryAnimalOrdersManager>();
    const std::string animated = manager != nullptr ? manager->getBonusAnimatedOrderId : DEFAULT_ORDER_ID;
    for (auto& [card, order] : orders) {
        if (!order) {
            continue;
        }
        UpdateAnimalByOrder(*order);
        // Waiting orders are passed over, and so is the one whose rewards are flying: its goods
        // are already gone, and a new check would change its state in the middle of the animation.
        if (order->order_id != animated && !order->hasTimer()) {
            order->canBeCompleted = ProfileManager::HasItems(order->items);
        }
    }
}

void SanctuaryAnimalOrdersManager::OnInventoryTaken(const std::string& /*name_id*/, int /*count*/) {
    // The item's name is not used to narrow the check, because several orders may ask for the same
    // goods.
    CheckOrdersToComplete();
}

void SanctuaryAnimalOrdersManager::UpdateAnimalByOrder(const Order& order) {
    // The animal on the island shows the order on its shield; away from the
    // island there is none to tell.
    SanctuaryMapObjectManager* island = SanctuaryMapObjectManager::Singleton();
    if (island == nullptr) {
        return;
    }
    if (const auto found = island->animalsDict.find(order.order_id); found != island->animalsDict.end()) {
        if (SanctuaryAnimalBehaviour* animal = found->second.Get()) {
            animal->UpdateOrder(&order);
        }
    }
}

// Ends the wait of an order, either from its tick or after a paid speed-up, and brings forward the
// order that a cancel had set aside.
void SanctuaryAnimalOrdersManager::RemoveTimerOfOrder(const std::string& id) {
    const auto found = orders.find(id);
    if (found == orders.end() || !found->second) {
        return;
    }
    found->second->UnsubscribeTick();
    if (const auto held = m_TempOrders.find(id); held != m_TempOrders.end()) {
        // Copied out before the erase, which would otherwise release the order while it is still
        // needed.
        const OrderPtr next = held->second;
        m_TempOrders.erase(held);
        if (next) {
            AddToOrderList(next);
            next->UnsubscribeTick();
        }
    }
    // Read again from the map, because AddToOrderList may just have put another object under this
    // id.
    const OrderPtr current = orders[id];
    // Must come before CheckOrdersToComplete: with a timestamp still in the future, as after a
    // speed-up, the check would pass the order over as waiting.
    current->available_ts = 0;
    CheckOrdersToComplete();
    if (SanctuaryAnimalOrdersUIBehaviour* window = SanctuaryAnimalOrdersUIBehaviour::Current()) {
        window->OnRemoveOrderTimer(id);
    }
    UpdateAnimalByOrder(*current);
}

// --- delivery --------------------------------------------------------------------------------------

bool SanctuaryAnimalOrdersManager::CanStartDelivery(const std::string& id) const {
    // A delivery waiting for its window has not sent yet, so the answer flag
    // alone does not hold a second one back.
    return !isDelivering && !isWaitCompleteOrderResponse &&
           TimeManager::time() - lastStartDeliverCoroutineTime >= kDeliverGuardSeconds && GetOrder(id) != nullptr;
}

// Returns false when the delivery could not begin. True means that it began, not that the server
// accepted it.
bool SanctuaryAnimalOrdersManager::CompleteOrder(const std::string& id, bool bought,
                                                 BuyResourcesUIBehaviour::MergedPurchase purchase) {
    if (!CanStartDelivery(id)) {
        return false;
    }
    // Starts the double-tap guard: a delivery begun at 100.0 holds back the next until 102.0, even
    // if it ends early.
    lastStartDeliverCoroutineTime = TimeManager::time();
    // Set before the routine starts, because the routine may run to an early exit at once and
    // clears the flag itself.
    isDelivering = true;
    deliverCoroutine = StartRoutine(DeliverOrder(id, bought, std::move(purchase)));
    // An inactive manager runs nothing: the routine never began.
    const bool refused = !deliverCoroutine.IsValid() && isDelivering;
    if (!deliverCoroutine.IsValid()) {
        isDelivering = false;
    }
    return !refused;
}

// The id and the purchase are taken by value because the routine goes on after its caller has
// returned, when references could be dangling.
engine::Routine SanctuaryAnimalOrdersManager::DeliverOrder(std::string id, bool bought,
                                                           BuyResourcesUIBehaviour::MergedPurchase purchase) {
    // Stopped before sending: what the buy window took and gave goes back.
    const auto undoPurchase = [bought, &purchase] {
        if (bought) {
            purchase.Undo();
        }
    };
    const auto windowShown = [] {
        SanctuaryAnimalOrdersUIBehaviour* window = SanctuaryAnimalOrdersUIBehaviour::Current();
        return window != nullptr && window->IsShown();
    };
    if (!windowShown()) {
        SanctuaryAnimalOrdersUIBehaviour::Show(id, false);
        MainManager::block_curtain_hide = true;
    }
    // One deadline serves both waits below, so opening and the show animation together get five
    // seconds, not five each. Real time keeps it running even when game time is paused.
    const double giveUpAt = engine::Time::realtimeSinceStartup() + kWindowWaitSeconds;
    while (!windowShown() && engine::Time::realtimeSinceStartup() < giveUpAt) {
        co_await engine::NextFrame();
    }
    SanctuaryAnimalOrdersUIBehaviour* window = SanctuaryAnimalOrdersUIBehaviour::Current();
    if (!windowShown()) {
        engine::Log::Warning("The animal orders window did not show for the delivery of ", id);
        undoPurchase();
        isDelivering = false;
        co_return;
    }
    // From here on the order is marked as animated: its goods counts are hidden and
    // CheckOrdersToComplete leaves its state alone. Each exit below has to reset the mark.
    getBonusAnimatedOrderId = id;
    window->SetSelectedElement(id);
    // Waits for the show animation so that icons start from widgets at rest. Running out of time
    // here does not cancel the delivery, as long as the window and the element exist.
    while (windowShown() && window->baseUI && window->baseUI->isShowing() &&
           engine::Time::realtimeSinceStartup() < giveUpAt) {
        co_await engine::NextFrame();
    }
    // Fetched again because the window may have been closed or destroyed during the wait.
    window = SanctuaryAnimalOrdersUIBehaviour::Current();
    SanctuaryAnimalOrdersElementUIBehaviour* element = window != nullptr ? window->currentOrderElementUI.Get() : nullptr;
    // A shared pointer, so the order stays valid through the flight even if a reload or the answer
    // replaces it in the map.
    const OrderPtr order = orders.contains(id) ? orders[id] : nullptr;
    if (element == nullptr || order == nullptr) {
        undoPurchase();
        getBonusAnimatedOrderId = DEFAULT_ORDER_ID;
        isDelivering = false;
        co_return;
    }
    if (engine::GameObject* panel = window->bonusPanel.Get()) {
        panel->SetActive(true);
        if (engine::Image* background = window->bonusPanelBackground.Get()) {
            engine::Color color = background->color();
            // The panel starts with a fully transparent background.
            color.a = 0;
            background->SetColor(color);
        }
    }
    // Goods short (a purchase that did not add them): nothing is sent and
    // nothing credited.
    if (!ProfileManager::TakeItems(order->items)) {
        undoPurchase();
        getBonusAnimatedOrderId = DEFAULT_ORDER_ID;
        if (engine::GameObject* panel = window->bonusPanel.Get()) {
            panel->SetActive(false);
        }
        isDelivering = false;
        co_return;
    }
    // The goods just taken may have been enough for other orders too, so their state is worked out
    // again.
    CheckOrdersToComplete();
    // Read before the rewards are credited, so that the tutorial check can tell whether these are
    // the first pinecones.
    const int pineconesBefore = SanctuaryManager::pineconeCount;

    // Set before sending, so that the flag is already up whenever the answer comes.
    isWaitCompleteOrderResponse = true;
    // The orders are class-wide: an answer after the farm scene was left
    // still replaces the completed order.
    WWWManager::Singleton().Complete_SanctuaryAnimalOrders(
        id, bought, [id](const engine::JSONNode& answer) { OnCompleteOrder(id, answer); });
    // Credited before the answer: a refusal ends in the reload the wallet follows.
    ProfileManager::AddItems(order->bonuses);
    order->isCompleted = true;
    // A local estimate that gives the countdown something to show until the answer brings the next
    // order: at 1000 with a wait of 28800 it is 29800.
    order->nextOrderTime = Now() + (order->info ? order->info->nextOrderWaitTime : 0);

    HudUIBehaviour* hud = HudUIBehaviour::Current();
    const int flown = std::min<int>(kFlownRewards, static_cast<int>(order->bonuses.size()));
    // Without a HUD no icons fly, but the rewards are already credited, so nothing is lost.
    for (int index = 0; index < flown && hud != nullptr; ++index) {
        const MainManager::Item& reward = order->bonuses[static_cast<std::size_t>(index)];
        MovingUIBehaviour::Data data;
        data.name_id = reward.name_id;
        data.withCountText = reward.amount() > 0;
        data.resourceCount = reward.amount();
        data.createAtLevel = ProfileManager::levelShow();
        data.flyText = "+" + std::to_string(reward.amount());
        // The icon starts from the matching reward widget. If that widget or its image is missing,
        // the start is left at its default.
        if (ItemCountElementUIBehaviour* widget = element->GetElement(index); widget != nullptr && widget->itemImage) {
            data.startRectTransform = &widget->itemImage->rectTransform();
        }
        data.withSize = true;
        data.isAbove = true;
        data.hasSpread = false;
        data.flyTime = SanctuaryAnimalOrdersUIBehaviour::bonusAnimationDurationStep1;
        data.isSpreadEqual = true;
        data.spreadEasying = window->bonusAnimationEasying;
        hud->InstateMovingBase(std::move(data), {});
    }
    co_await engine::WaitForSeconds(SanctuaryAnimalOrdersUIBehaviour::bonusAnimationDurationStep1);

    // Cleared before the window is selected again, so that it draws the order in its normal state.
    // It also tells OnCompleteOrder that the flight is over and that a late answer has to refresh
    // the window itself.
    getBonusAnimatedOrderId = DEFAULT_ORDER_ID;
    // Looked up again, because the window may have been closed during the flight.
    if (SanctuaryAnimalOrdersUIBehaviour* shown = SanctuaryAnimalOrdersUIBehaviour::Current()) {
        shown->SetSelectedElement(id);
        if (engine::GameObject* panel = shown->bonusPanel.Get()) {
            panel->SetActive(false);
        }
    }
    isDelivering = false;
    deliverCoroutine = {};
    OnAnimalOrderDelivered(pineconesBefore);
}

void SanctuaryAnimalOrdersManager::OnCompleteOrder(const std::string& id, const engine::JSONNode& answer) {
    SanctuaryAnimalOrdersManager* manager = engine::SceneManager::FindObjectOfType<SanctuaryAnimalOrdersManager>();
    if (manager != nullptr) {
        manager->isWaitCompleteOrderResponse = false;
    }
    // An empty answer leaves the completed order in place with its local countdown.
    if (answer.Exists() && !answer.IsNull()) {
        AddToOrderList(std::make_shared<Order>(answer["order"], id));
    }
    CheckOrdersToComplete();
    // While the rewards still fly, the window is left alone: the routine selects the element again
    // at the end and picks up the new order then.
    if (manager != nullptr && manager->getBonusAnimatedOrderId == DEFAULT_ORDER_ID) {
        if (SanctuaryAnimalOrdersUIBehaviour* window = SanctuaryAnimalOrdersUIBehaviour::Current()) {
            const Order* shown = window->selectedOrder();
            if (window->IsShown() && shown != nullptr && shown->order_id == id) {
                // The flight is over: the window still holds the delivered
                // order, whose pay and buttons give way to the answer's.
                window->SetSelectedElement(id);
            } else {
                window->OnChangeOrder();
            }
        }
    }
}

// Starts the pinecone tutorial after a delivery made with no pinecones in stock, provided the user
// has not had it and the territory check agrees.
void SanctuaryAnimalOrdersManager::OnAnimalOrderDelivered(int pineconesBefore) {
    const MainManager::UserInfo* user = MainManager::myUserInfo.get();
    if (user == nullptr || user->wild_sanctuary_pinecone_tutorial || pineconesBefore > 0 ||
        !SanctuaryManager::CheckPineconeTerritoriesForTutorial()) {
        return;
    }
    TutorialManager::StartTutorial(TutorialManager::WildSanctuaryPineconeTutorial(),
                                   TutorialManager::TutorialType::NoType);
}

// --- cancel and speed-up ---------------------------------------------------------------------------

void SanctuaryAnimalOrdersManager::CancelOrder(const std::string& id, std::function<void()> callback) {
    // One cancel at a time, whichever order it is for. The flag falls with the answer or with a
    // full reload.
    if (isWaitCancelOrderResponse) {
        return;
    }
    isWaitCancelOrderResponse = true;
    // A Ref in place of a bare this, because the manager can be gone when the answer comes. In
    // that case the answer and the callback are dropped.
    const engine::Ref<SanctuaryAnimalOrdersManager> self(this);
    WWWManager::Singleton().Cancel_SanctuaryAnimalOrders(
        id, [self, id, callback = std::move(callback)](const engine::JSONNode& answer) {
            if (SanctuaryAnimalOrdersManager* manager = self.Get()) {
                manager->OnCancelOrder(id, answer, callback);
            }
        });
}

// Puts the new order behind a wait. It goes into m_TempOrders and orders at once, while
// sortedOrdersList keeps the old object until RemoveTimerOfOrder moves the new one in.
void SanctuaryAnimalOrdersManager::OnCancelOrder(const std::string& id, const engine::JSONNode& answer,
                                                 const std::function<void()>& callback) {
    isWaitCancelOrderResponse = false;
    const OrderPtr old = orders.contains(id) ? orders[id] : nullptr;
    OrderPtr followed = old;
    if (answer.Exists() && !answer.IsNull()) {
        auto next = std::make_shared<Order>(answer["new_order"], id);
        if (const auto held = m_TempOrders.find(id); held != m_TempOrders.end()) {
            if (held->second) {
                held->second->UnsubscribeTick();
            }
            held->second = next;
        } else {
            m_TempOrders.emplace(id, next);
        }
        if (old) {
            // The old object is still in the sorted list, so it takes over the new wait and shows
            // as waiting too.
            old->available_ts = next->available_ts;
        }
        orders[id] = next;
        followed = next;
    }
    CheckOrdersToComplete();
    if (followed) {
        // Has to follow the change of the containers, where SubscribeTick looks for its owner.
        // After an empty answer this restarts the old order's tick.
        followed->SubscribeTick();
    }
    if (callback) {
        callback();
    }
    if (followed) {
        UpdateAnimalByOrder(*followed);
    }
}

void SanctuaryAnimalOrdersManager::SpeedupOrder(const std::string& id) {
    const Order* order = GetOrder(id);
    if (order == nullptr) {
        return;
    }
    // Copied first, because RemoveTimerOfOrder may replace and destroy the order, and the refund
    // needs the price later.
    const int price = order->orderSpeedupPrice;
    // The rubies are taken and the wait ends at once, without waiting for the server.
    if (ProfileManager::TryTakeItem("ruby", price, false)) {
        RemoveTimerOfOrder(id);
        // Refused: the price comes back, and the sanctuary's reload brings
        // the wait back with the server's order.
        WWWManager::Singleton().SpeedUp_SanctuaryAnimalOrders(id, [price] {
            ProfileManager::AddItem("ruby", price);
            if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
                hud->OnValuesChanged("ruby", true, ProfileManager::ItemCount("ruby"), 0);
            }
        });
        return;
    }
    // Too few rubies: the bank opens on rubies and the orders window gives way to it.
    if (UIManager* ui = UIManager::Singleton(); ui != nullptr && ui->bankUI) {
        ui->bankUI->Show("ruby");
    }
    MainManager::block_curtain_hide = true;
    if (SanctuaryAnimalOrdersUIBehaviour* window = SanctuaryAnimalOrdersUIBehaviour::Current();
        window != nullptr && window->baseUI) {
        window->baseUI->Hide();
    }
}

void SanctuaryAnimalOrdersManager::ResetStaticParams() {
    // Ticks are cancelled before the state is replaced, so the clock is not left with callbacks
    // for dropped orders.
    for (auto& [card, order] : state.orders) {
        if (order) {
            order->UnsubscribeTick();
        }
    }
    state = State{};
    SanctuaryAnimalOrdersUIBehaviour::ResetStaticParams();
}
