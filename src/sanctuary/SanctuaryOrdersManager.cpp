/*
 * Keeps the sanctuary's orders by slot and carries out their delivery, cancelling and speed-up
 * with the server. A loaded answer is parsed into Data, and ApplyData replaces the whole set;
 * waiting orders also go into m_TempOrders and get a tick that calls RemoveTimerOfOrder when the
 * wait is over. CompleteOrder starts the DeliverOrder routine, which takes the goods, sends the
 * request, credits the rewards and plays the window's animation while the answer may still be out.
 * Changes to orders are followed by CheckOrdersToCompleteOn, which updates the HUD badge. The maps
 * are static, so request callbacks can change them without a manager.
 */
#include "src/sanctuary/SanctuaryOrdersManager.h"

#include <algorithm>
#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Wait.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/farm/map/CameraManager.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/api/WWWManager.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/sanctuary/SanctuaryOrdersShortUIBehaviour.h"
#include "src/sanctuary/SanctuaryOrdersUIBehaviour.h"
#include "src/ui/BaseUIBehaviour.h"
#include "src/ui/UIManager.h"
#include "src/ui/hud/BaseEventIconUIBehaviour.h"
#include "src/ui/hud/HudUIBehaviour.h"

namespace {

// Least time between the starts of two deliveries: after a start at 100, a try at 101.9 is refused
// and one at 102 may pass.
constexpr double kCompleteGuardSeconds = 2;

bool UnlockTutorialRuns() {
    return TutorialManager::IsRunning(TutorialManager::TutorialType::WildSanctuaryUnlockTutorial);
}

BaseUIBehaviour* OrdersWindowBase() {
    UIManager* ui = UIManager::Singleton();
    return ui != nullptr ? ui->sanctuaryOrdersUI.Get() : nullptr;
}

void ReloadSanctuary() {
    if (SanctuaryManager* sanctuary = SanctuaryManager::Singleton()) {
        sanctuary->GetSanctuaryData();
    }
}

// The slot number of a key: its first character dropped, the rest a number,
// counted from 1; a failed parse is 0 (so the entry is skipped).
int SlotIdOfKey(const std::string& key) {
    if (key.size() < 2) {
        return -1;
    }
    int number = 0;
    const char* begin = key.data() + 1;
    const char* end = key.data() + key.size();
    const auto [ptr, ec] = std::from_chars(begin, end, number);
    // The number must reach the end of the key: "x3" gives slot 2, while "x3x" stops early,
    // becomes 0 and returns -1, which Data skips.
    if (ec != std::errc() || ptr != end) {
        number = 0;
    }
    return number - 1;
}

}  // namespace

// --- Order ------------------------------------------------------------------------------------------

SanctuaryOrdersManager::Order::Order(int orderId, const engine::JSONNode& node) : order_id(orderId) {
    if (const engine::JSONNode bonus = node["bonus"]; bonus.IsObject()) {
        for (const auto& [key, value] : bonus.Children()) {
            const int count = value.AsInt();
            // Both spellings are stored as "xp", the one name that CompareItems and the HUD credit
            // in DeliverOrder look for.
            if (key == "xp" || key == "exp") {
                xp = count;
                visibleBonuses.emplace_back("xp", count);
                knownBonuses.emplace_back("xp", count);
            } else if (key == "coins") {
                coins = count;
                visibleBonuses.emplace_back("coins", count);
                knownBonuses.emplace_back("coins", count);
            } else {
                // Any other key is taken as a card. visibleBonuses hides which card it is behind
                // the unknown-card id, while knownBonuses keeps the real key, and that list is the
                // one credited on delivery.
                cards = count;
                cardSname = key;
                visibleBonuses.emplace_back(NAME_ID_UNKNOWN_ANIMAL_CARD, count);
                knownBonuses.emplace_back(key, count);
            }
        }
    }
    // Coins come first, then xp, then the rest. The sort is stable, so cards, which compare as
    // equal, keep the order of the answer.
    const auto before = [](const MainManager::Item& a, const MainManager::Item& b) { return CompareItems(a, b) < 0; };
    std::stable_sort(visibleBonuses.begin(), visibleBonuses.end(), before);
    std::stable_sort(knownBonuses.begin(), knownBonuses.end(), before);
    items = MainManager::Item::ParserArray(node["list"], "sname", "amount");
    // Without a "ts" the time is 0, which makes the order ready at once.
    available_ts = node["ts"].Exists() ? static_cast<double>(node["ts"].AsLong()) : 0;
}

int SanctuaryOrdersManager::Order::CompareItems(const MainManager::Item& a, const MainManager::Item& b) {
    if (a.name_id == b.name_id) {
        return 0;
    }
    // Ranks rather than names are compared: xp, card, coins have ranks 1, 2, 0 and sort to coins,
    // xp, card.
    const auto rank = [](const std::string& id) { return id == "coins" ? 0 : (id == "xp" ? 1 : 2); };
    const int ra = rank(a.name_id);
    const int rb = rank(b.name_id);
    return ra < rb ? -1 : (ra > rb ? 1 : 0);
}

// The comparison is strict, so an order is ready at the very moment available_ts is reached, when
// leftTime gives 0 too.
bool SanctuaryOrdersManager::Order::hasTimer() const { return available_ts > TimeManager::time(); }

double SanctuaryOrdersManager::Order::leftTime() const { return std::max(0.0, available_ts - TimeManager::time()); }

void SanctuaryOrdersManager::Order::PerSecondUpdate() {
    if (!hasTimer()) {
        RemoveTimerOfOrder(order_id);
    }
}

// --- Data -------------------------------------------------------------------------------------------

SanctuaryOrdersManager::Data::Data(const engine::JSONNode& answer) {
    // Leaves orders without a value, which ApplyData reads as nothing received and so keeps the
    // present set.
    if (answer.IsNull() || !answer.Exists()) {
        return;
    }
    if (const engine::JSONNode settings = answer["leo_settings"]; settings.Exists() && !settings.IsNull()) {
        if (settings.HasKey("speedup")) {
            speed_up_rubies = settings["speedup"].AsInt();
        }
        if (settings.HasKey("cancel_period")) {
            cancel_period = settings["cancel_period"].AsInt();
        }
    }
    engine::JSONNode slots = answer["leo"];
    if (!slots.Exists() || slots.IsNull()) {
        slots = answer["leo_orders"];
    }
    // From here the answer counts as a received set, even an empty one: if no slots follow,
    // ApplyData clears the slots held so far.
    orders.emplace();
    if (!slots.IsObject()) {
        return;
    }
    for (const auto& [key, entry] : slots.Children()) {
        const int slot = SlotIdOfKey(key);
        if (slot < 0) {
            continue;
        }
        orders->push_back(std::make_shared<Order>(slot, entry));
    }
}

// --- the scene's component --------------------------------------------------------------------------

SanctuaryOrdersManager* SanctuaryOrdersManager::Find() {
    return engine::SceneManager::FindObjectOfType<SanctuaryOrdersManager>();
}

// Unlike Find, this adds the component to the sanctuary manager's object when the scene has none
// yet. It is null only if there is no sanctuary manager or the component cannot be added, so
// callers test it.
SanctuaryOrdersManager* SanctuaryOrdersManager::Singleton() {
    if (SanctuaryOrdersManager* found = Find()) {
        return found;
    }
    SanctuaryManager* sanctuary = SanctuaryManager::Singleton();
    return sanctuary != nullptr ? sanctuary->gameObject().AddComponent<SanctuaryOrdersManager>() : nullptr;
}

void SanctuaryOrdersManager::Awake() {
    // A new scene's manager: nothing of the old scene's requests or delivery is in flight here.
    isOnDeliverOrder = false;
    isWaitStartRequestCompleteOrder = false;
}

void SanctuaryOrdersManager::OnDestroy() {
    // A valid handle means DeliverOrder has not reached its end, where it clears the handle and
    // these flags itself.
    if (deliverCoroutine.IsValid()) {
        isOnDeliverOrder = false;
        isWaitStartRequestCompleteOrder = false;
    }
}

SanctuaryOrdersUIBehaviour* SanctuaryOrdersManager::Window() {
    BaseUIBehaviour* base = OrdersWindowBase();
    return base != nullptr ? base->gameObject().GetComponent<SanctuaryOrdersUIBehaviour>() : nullptr;
}

bool SanctuaryOrdersManager::WindowIsOpen() {
    BaseUIBehaviour* base = OrdersWindowBase();
    // A window that is playing its closing counts as closed already, so sets applied meanwhile do
    // not refresh it.
    return base != nullptr && base->isActive() && !base->isHiding();
}

// --- reads ------------------------------------------------------------------------------------------

SanctuaryOrdersManager::Order* SanctuaryOrdersManager::GetOrder(int order_id) {
    // Null covers two cases: a slot that is not in the map, and a slot whose order a delivery has
    // taken and whose successor has not arrived.
    const auto found = orders.find(order_id);
    return found != orders.end() ? found->second.get() : nullptr;
}

bool SanctuaryOrdersManager::CanComplete(int order_id) {
    const Order* order = GetOrder(order_id);
    return order != nullptr && !order->hasTimer() && ProfileManager::HasItems(order->items);
}

// --- the tick ---------------------------------------------------------------------------------------

void SanctuaryOrdersManager::Subscribe(const OrderPtr& order) {
    if (!order) {
        return;
    }
    // Any earlier subscription is dropped first, so an order subscribed twice still ticks once a
    // second. Without a TimeManager the order is left with no tick.
    order->tick = {};
    if (TimeManager* clock = TimeManager::Singleton()) {
        const std::weak_ptr<Order> weak = order;
        order->tick = clock->UpdatePerSecondAction.Subscribe([weak] {
            // The callback holds the order weakly, so the clock does not keep a replaced order
            // alive. The lock holds it for the whole call, during which RemoveTimerOfOrder erases
            // map entries and clears the tick.
            if (const OrderPtr alive = weak.lock()) {
                alive->PerSecondUpdate();
            }
        });
    }
}

void SanctuaryOrdersManager::Unsubscribe(const OrderPtr& order) {
    if (order) {
        order->tick = {};
    }
}

void SanctuaryOrdersManager::InitByStaticParams() {
    // Gives every order still waiting a fresh tick on the present clock, for instance when
    // Subscribe found no TimeManager earlier. Ready orders need none.
    for (const auto& [id, order] : orders) {
        if (order && order->leftTime() > 0) {
            Unsubscribe(order);
            Subscribe(order);
        }
    }
}

// --- counting ---------------------------------------------------------------------------------------

void SanctuaryOrdersManager::CheckOrdersToComplete(const std::string& name_id, int /*count*/) {
    // The item's name is passed on because only a recount with a non-empty name may start the boat
    // tutorial; the recounts inside this class pass null.
    if (SanctuaryOrdersManager* manager = Singleton()) {
        manager->CheckOrdersToCompleteOn(&name_id);
    }
}

// Counts the orders that could be delivered now and publishes the number when it differs from the
// last one.
void SanctuaryOrdersManager::CheckOrdersToCompleteOn(const std::string* name_id) {
    int ready = 0;
    for (auto& [id, order] : orders) {
        // Left out are emptied slots, the slot being animated or delivered, and waiting orders.
        // Their canBeCompleted keeps its former value.
        if (!order || id == getBonusAnimatedOrderId || (isOnDeliverOrder && id == m_DeliveringOrderId) ||
            order->hasTimer()) {
            continue;
        }
        order->canBeCompleted = ProfileManager::HasItems(order->items);
        ready += order->canBeCompleted ? 1 : 0;
    }
    const int last = lastReadyToCompleteOrderCount;
    // Only a changed count is published: with 2 before and 2 after, the canBeCompleted flags are
    // renewed, but neither the event nor the badge is touched.
    if (ready == last) {
        return;
    }
    // Stored before the event goes out, so a recount started by a listener compares with the new
    // number and stops instead of emitting again.
    lastReadyToCompleteOrderCount = ready;
    OnUpdateOrders.Emit();
    if (HudUIBehaviour* hud = HudUIBehaviour::Current(); hud != nullptr && hud->sanctuaryOrdersButton) {
        hud->sanctuaryOrdersButton->SetIndicatorText(ready);
    }
    // The tutorial needs a rise caused by an item: going from 0 to 1 passes, falling from 2 to 1
    // does not.
    if (name_id == nullptr || name_id->empty() || ready < 1 || ready <= last) {
        return;
    }
    const MainManager::UserInfo* user = MainManager::myUserInfo.get();
    const CameraManager* camera = CameraManager::Singleton();
    const MainManager* main = MainManager::Singleton();
    // It also needs the player at the home base, not visiting anyone, with the boat tutorial still
    // unmarked and exactly one collected card.
    if (user == nullptr || user->wild_sanctuary_boat_tutorial || camera == nullptr ||
        camera->cameraLocation != CameraManager::CameraLocation::Base || main == nullptr || main->visitingSomebody() ||
        SanctuaryManager::GetCollectedCardsCount() != 1) {
        return;
    }
    TutorialManager::StartTutorial(TutorialManager::WildSanctuaryBoatTutorial(), TutorialManager::TutorialType::NoType);
}

void SanctuaryOrdersManager::IgnoreCompleteStatusOFOrder(int order_id) {
    // Borrows getBonusAnimatedOrderId for a single recount that leaves this slot out, then puts
    // the former id back so a running animation is not disturbed.
    const int animated = getBonusAnimatedOrderId;
    getBonusAnimatedOrderId = order_id;
    CheckOrdersToCompleteOn(nullptr);
    getBonusAnimatedOrderId = animated;
}

// --- applying a set ---------------------------------------------------------------------------------

void SanctuaryOrdersManager::OnLoadData(const engine::JSONNode& answer) {
    // A full load replaces every slot, so answers still out for a delivery or a cancel are no
    // longer waited for.
    isWaitCompleteOrderResponse = false;
    isWaitCancelOrderResponse = false;
    ApplyData(Data(answer));
    CheckOrdersToCompleteOn(nullptr);
}

void SanctuaryOrdersManager::ApplyData(Data data) {
    if (!data.orders) {
        return;
    }
    // PerSecondUpdate ends waits by slot number. An old order that someone still holds, such as a
    // running delivery, would go on ticking and end the wait of the new order in its slot.
    for (auto& [id, order] : m_TempOrders) {
        Unsubscribe(order);
    }
    // Values of zero or less are ignored, and the price in use stays; the same goes for the cancel
    // period below.
    if (data.speed_up_rubies > 0) {
        speedUpRubies = data.speed_up_rubies;
    }
    if (data.cancel_period > 0) {
        cancelPeriod = data.cancel_period;
    }
    orders = OrderMap{};
    m_TempOrders = OrderMap{};
    for (OrderPtr& order : *data.orders) {
        const int slot = order->order_id;
        // Two keys can name one slot, as "x1" and "x01" both give 0; the first entry wins.
        if (orders.contains(slot)) {
            continue;
        }
        orders[slot] = order;
        if (order->hasTimer()) {
            // Both maps share one object, so a changed available_ts is seen through either of
            // them.
            m_TempOrders[slot] = order;
            Subscribe(order);
        }
    }
    isDataInited = true;
    if (WindowIsOpen()) {
        if (SanctuaryOrdersUIBehaviour* window = Window()) {
            window->OnChangeOrder(true);
        }
    }
}

// --- delivering -------------------------------------------------------------------------------------

bool SanctuaryOrdersManager::CanStartDelivery(int order_id) const {
    // Checks the slot, the flags and the time guard, but not the goods: DeliverOrder finds out
    // whether they are there when it takes them.
    const Order* order = GetOrder(order_id);
    return !isWaitCompleteOrderResponse && !isOnDeliverOrder &&
           TimeManager::time() - lastStartDeliverCoroutineTime >= kCompleteGuardSeconds && order != nullptr &&
           !order->hasTimer();
}

bool SanctuaryOrdersManager::CompleteOrder(int order_id, bool bought, BuyResourcesUIBehaviour::MergedPurchase purchase) {
    const double now = TimeManager::time();
    if (!CanStartDelivery(order_id)) {
        return false;
    }
    // Left out of every count from now on, the window's opening recount
    // included: the badge drops once, as the delivery starts.
    m_DeliveringOrderId = order_id;
    lastStartDeliverCoroutineTime = now;
    isWaitStartRequestCompleteOrder = true;
    // isOnDeliverOrder is still false, so the m_DeliveringOrderId filter does not work yet, and
    // this recount leaves the slot out by way of getBonusAnimatedOrderId. Setting the flag first
    // would have the same slot skipped by both.
    IgnoreCompleteStatusOFOrder(order_id);
    isOnDeliverOrder = true;
    // The order is taken now, before the routine's first step: a reload's set
    // landing while the window opens must not have another one delivered.
    deliverCoroutine = StartRoutine(DeliverOrder(order_id, bought, orders[order_id], std::move(purchase)));
    // An inactive manager runs nothing: the routine never began.
    const bool refused = !deliverCoroutine.IsValid() && isOnDeliverOrder;
    // A routine that ran to its end inside StartRoutine has cleared isOnDeliverOrder itself, which
    // tells it from a refused one. Its handle is dropped too, so that OnDestroy does not take it
    // for a delivery still running.
    if (!deliverCoroutine.IsValid() || !isOnDeliverOrder) {
        // Refused or already over.
        deliverCoroutine = {};
        isOnDeliverOrder = false;
        isWaitStartRequestCompleteOrder = false;
    }
    if (refused) {
        m_DeliveringOrderId = DEFAULT_ORDER_ID;
    }
    // True also for a routine that began and ended at once, even if it sent nothing because the
    // goods were gone.
    return !refused;
}

void SanctuaryOrdersManager::ParticleIteration(float k) {
    if (SanctuaryOrdersUIBehaviour* window = Window()) {
        window->SetParticleScale(static_cast<float>(SanctuaryOrdersUIBehaviour::settings().baseBonusAnimationParticleScale) * k);
    }
}

engine::Routine SanctuaryOrdersManager::DeliverOrder(int order_id, bool bought, OrderPtr taken,
                                                     BuyResourcesUIBehaviour::MergedPurchase purchase) {
    const engine::Ref<SanctuaryOrdersManager> self(this);
    const auto& durations = SanctuaryOrdersUIBehaviour::settings();
    UIManager* ui = UIManager::Singleton();
    engine::Ref<BaseUIBehaviour> base(OrdersWindowBase());
    if (base && !base->isActive() && ui != nullptr) {
        ui->Show(base->gameObject().name());
        MainManager::block_curtain_hide = true;
        // Bounded: a window the queue never brings up ends the wait.
        for (int frames = 0; frames < 600 && base && !base->isActive(); ++frames) {
            co_await engine::NextFrame();
        }
    }
    engine::Ref<SanctuaryOrdersUIBehaviour> window(Window());

    // From here UpdateValues(true) returns early for this slot's element, which goes on showing
    // the order being delivered.
    getBonusAnimatedOrderId = order_id;
    IgnoreCompleteStatusOFOrder(order_id);
    if (window) {
        window->OnChangeOrder(false);
        window->UpdateDeliverButton();
    }
    // At most 600 frames, about 10 seconds at 60 a second, are spent on the opening. The window
    // can be destroyed between frames, so each pass tests base again.
    for (int frames = 0; frames < 600 && base && base->isShowing(); ++frames) {
        co_await engine::NextFrame();
    }

    // contains is asked first because [] would insert a null entry for an unknown slot, and the
    // window's element would then count that slot as existing.
    const OrderPtr order = orders.contains(order_id) ? orders[order_id] : nullptr;
    // In the first lesson the window gave these goods locally, so taking them
    // again leaves the holdings as the server keeps them.
    if (!order || order != taken || !ProfileManager::TakeItems(order->items)) {
        // The slot changed under the opening (a new set came) or the goods
        // are gone: nothing is sent, and a purchase made for it goes back.
        if (bought) {
            purchase.Undo();
        }
        // All delivery marks are cleared before the recount, so the slot is counted again and the
        // badge can rise back.
        getBonusAnimatedOrderId = DEFAULT_ORDER_ID;
        isWaitStartRequestCompleteOrder = false;
        isOnDeliverOrder = false;
        deliverCoroutine = {};
        m_DeliveringOrderId = DEFAULT_ORDER_ID;
        CheckOrdersToCompleteOn(nullptr);
        if (window) {
            window->OnChangeOrder(true);
        }
        co_return;
    }
    const bool hasCard = order->cards > 0;
    if (window) {
        window->PrepareBonusAnimation(order_id);
    }
    const bool tutorial = UnlockTutorialRuns();
    // Set before the request goes out, since its callbacks clear it; set afterwards, a prompt
    // answer would leave it on and CanStartDelivery would go on refusing.
    isWaitCompleteOrderResponse = true;
    isWaitStartRequestCompleteOrder = false;
    WWWManager::Singleton().Complete_SanctuaryOrders(
        order_id, bought,
        [self](const engine::JSONNode& answer) {
            if (self) {
                self->OnCompleteOrderAnswer(answer);
            }
        },
        tutorial, [self] {
            // Refused: the wallet re-synchronises from the server and the
            // slots follow its set.
            if (self) {
                self->isWaitCompleteOrderResponse = false;
            }
            ReloadSanctuary();
        });
    // Credited before the answer: a refusal re-synchronises the holdings.
    ProfileManager::AddItems(order->knownBonuses);
    // The key stays so that the window keeps the element, while the null order cannot be counted
    // or delivered a second time. The local pointer keeps the order alive for the animation, and
    // the answer's set refills the slot.
    orders[order_id] = nullptr;

    if (window) {
        engine::Routine step1 = window->AnimateStep1(order);
        co_await std::move(step1);
    } else {
        // Nothing flies to the HUD: its counters take the credit at once.
        if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
            for (const MainManager::Item& reward : order->knownBonuses) {
                if (reward.name_id == "coins" || reward.name_id == "xp") {
                    hud->OnValuesChangedFromFlyingIcons(reward.name_id, true, reward.amount(), 0);
                }
            }
        }
        // Without a window the routine still waits as long as step 1 is set to last.
        co_await engine::WaitForSeconds(durations.bonusAnimationDurationStep1);
    }
    bool startedUnlockTutorial = false;
    SanctuaryManager::Collection* collection = nullptr;
    if (hasCard) {
        const auto found = SanctuaryManager::collectionDict.find(order->cardSname);
        // A card name that collectionDict does not know gives null, which skips the picture, the
        // preload and the unlock tutorial.
        collection = found != SanctuaryManager::collectionDict.end() ? &found->second : nullptr;
    }
    if (collection != nullptr) {
        if (window) {
            window->SetCardSprite(collection->cardIconName);
        }
        // The card completed a set: the animal's figure loads now, so its
        // landing starts without waiting for it.
        if (collection->canCollect()) {
            (void)MainManagerAssetLoaders::LoadSkeletonDataAssetAsync(
                collection->animalSname, MainManager::GetNameType(collection->animalSname), nullptr, std::string(),
                false);
        }
        // The result is kept until the end, because the window may only be hidden after the
        // remaining steps have played.
        startedUnlockTutorial = SanctuaryManager::TryStartAnimalUnlockTutorial(&collection->cardSname);
    }
    // The window may be gone after any of these waits, so it is tested before each step and the
    // rest is skipped without it.
    if (hasCard && window) {
        co_await window->AnimateStep2();
        if (window) {
            co_await window->AnimateStep3();
        }
        if (window && durations.bonusAnimationDurationStep4 > 0) {
            co_await window->AnimateStep4();
        }
        if (window) {
            co_await window->AnimateStep5();
        }
        SanctuaryManager::CheckReadyToCollectAnimalsCount(true);
        if (window) {
            co_await window->AnimateStep6();
        }
    } else if (hasCard) {
        SanctuaryManager::CheckReadyToCollectAnimalsCount(true);
    }

    // Tells OnCompleteOrderAnswer that the animation is over: an answer arriving later has to
    // recount and refresh the window itself.
    getBonusAnimatedOrderId = DEFAULT_ORDER_ID;
    if (window) {
        window->SetSelectedElement(order_id);
    }
    CheckOrdersToCompleteOn(nullptr);
    // The card's badge may have been held back while it flew.
    SanctuaryManager::CheckReadyToCollectAnimalsCount(false);
    if (window) {
        window->HideBonusPanel();
    }
    // An empty handle marks the routine as finished for OnDestroy.
    deliverCoroutine = {};
    isOnDeliverOrder = false;
    if (startedUnlockTutorial && window) {
        window->Hide();
    }
}

void SanctuaryOrdersManager::OnCompleteOrderAnswer(const engine::JSONNode& answer) {
    isWaitCompleteOrderResponse = false;
    // Without an answer (a copy already executed) nothing is applied; the
    // request's own road reloads the sanctuary.
    ApplyData(Data(answer));
    // During the animation only the data is replaced here, since the routine's own end recounts
    // and selects the slot.
    if (getBonusAnimatedOrderId == DEFAULT_ORDER_ID) {
        CheckOrdersToCompleteOn(nullptr);
        if (WindowIsOpen()) {
            if (SanctuaryOrdersUIBehaviour* window = Window()) {
                if (window->selectedOrder() < 0) {
                    // The delivery's end found the slot empty (its answer was
                    // still out): the slot's new order shows now.
                    window->SetSelectedOrder(window->currentOrderId);
                } else {
                    window->OnChangeOrder(true);
                }
            }
        }
    }
}

// --- cancel, speed-up, end of a wait ----------------------------------------------------------------

void SanctuaryOrdersManager::CancelOrder(int order_id, std::function<void()> callback) {
    isWaitCancelOrderResponse = true;
    const engine::Ref<SanctuaryOrdersManager> self(this);
    auto done = [self, order_id, callback](const engine::JSONNode& answer) {
        // Only the flag and the recount need the manager; the static maps are updated even if it
        // was destroyed while the request was out.
        if (self) {
            self->isWaitCancelOrderResponse = false;
        }
        OrderPtr old = orders.contains(order_id) ? orders[order_id] : nullptr;
        OrderPtr waiting;
        if (!answer.IsNull() && answer.Exists() && answer["new_order"].Exists()) {
            waiting = std::make_shared<Order>(order_id, answer["new_order"]);
            if (const auto found = m_TempOrders.find(order_id); found != m_TempOrders.end()) {
                Unsubscribe(found->second);
            }
            m_TempOrders[order_id] = waiting;
            if (old) {
                // Whoever still holds the old object then reads the same wait as the new order
                // has.
                old->available_ts = waiting->available_ts;
                Unsubscribe(old);
            }
            orders[order_id] = waiting;
        } else if (old) {
            // Without a new order in the answer the old one stays and waits locally: at time 1000
            // with a cancelPeriod of 600 it is ready at 1600. It is not put into m_TempOrders, and
            // RemoveTimerOfOrder finds it through orders.
            old->available_ts = TimeManager::time() + cancelPeriod;
            waiting = old;
        }
        if (self) {
            self->CheckOrdersToCompleteOn(nullptr);
        }
        // May be null when the slot was empty and no new order came; Subscribe ignores that.
        Subscribe(waiting);
        if (callback) {
            callback();
        }
    };
    WWWManager::Singleton().Cancel_SanctuaryOrders(order_id, done, [self, order_id, callback] {
        // Refused: the slot keeps its order and the reload brings the server's set.
        if (self) {
            self->isWaitCancelOrderResponse = false;
        }
        ReloadSanctuary();
        if (callback) {
            callback();
        }
    });
}

void SanctuaryOrdersManager::SpeedUpOrder(int order_id, std::function<void(bool)> done) {
    // Copied because a set loaded while the request is out can change speedUpRubies, and the
    // refund must return exactly what was taken.
    const int price = speedUpRubies;
    // The rubies are taken before the request is sent. If that fails, done(false) runs before this
    // method returns.
    if (!ProfileManager::TryTakeItem("ruby", price, false)) {
        if (done) {
            done(false);
        }
        return;
    }
    const auto refund = [price] {
        ProfileManager::AddItem("ruby", price);
        if (HudUIBehaviour* hud = HudUIBehaviour::Current()) {
            hud->OnValuesChanged("ruby", true, ProfileManager::ItemCount("ruby"), 0);
        }
    };
    WWWManager::Singleton().SpeedUp_SanctuaryOrders(
        order_id,
        [order_id, done](const engine::JSONNode& answer) {
            // No answer: a resent copy was already executed, so the rubies
            // were taken for good and the reload tells what became of the wait.
            const bool executed = !answer.IsNull() && answer.Exists() && answer["status"].AsBool();
            if (executed) {
                RemoveTimerOfOrder(order_id);
            }
            if (done) {
                done(executed);
            }
        },
        [refund, done] {
            refund();
            if (done) {
                done(false);
            }
        });
}

void SanctuaryOrdersManager::RemoveTimerOfOrder(int order_id) {
    // Looks in both maps and lets the m_TempOrders entry win: it is written back into orders, so
    // the slot holds the very order whose wait has ended.
    OrderPtr order = orders.contains(order_id) ? orders[order_id] : nullptr;
    Unsubscribe(order);
    if (const auto found = m_TempOrders.find(order_id); found != m_TempOrders.end()) {
        if (found->second) {
            order = found->second;
            orders[order_id] = order;
            Unsubscribe(order);
        }
        m_TempOrders.erase(found);
    }
    if (order) {
        // Has to come before the recount, which skips orders that still have a timer; at 0 the
        // order can count as ready straight away.
        order->available_ts = 0;
    }
    // Find rather than Singleton, so that a tick or a late answer does not create a manager just
    // for a recount.
    if (SanctuaryOrdersManager* manager = Find()) {
        manager->CheckOrdersToCompleteOn(nullptr);
    }
    if (SanctuaryOrdersUIBehaviour* window = Window()) {
        window->OnRemoveOrderTimer(order_id);
    }
    if (UIManager* ui = UIManager::Singleton(); ui != nullptr && ui->sanctuaryOrdersShortUI) {
        if (auto* shortWindow = ui->sanctuaryOrdersShortUI->gameObject().GetComponent<SanctuaryOrdersShortUIBehaviour>()) {
            shortWindow->OnRemoveOrderTimer();
        }
    }
}

void SanctuaryOrdersManager::ResetStaticParams() {
    // An order held elsewhere would keep its tick after the maps are gone, so ticks are dropped
    // first. Waiting orders are in both maps and pass through here twice, which only empties an
    // empty tick.
    for (auto& [id, order] : state.orders) {
        Unsubscribe(order);
    }
    for (auto& [id, order] : state.m_TempOrders) {
        Unsubscribe(order);
    }
    state = State{};
}
