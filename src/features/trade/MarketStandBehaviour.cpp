/*
 * Keeps the goods on the player's market stand and on a visited neighbour's stand, and shows them
 * on the map object. Server answers, polled or asked for after a refusal, are parsed into Data and
 * turned into maps of orders by slot; live channel messages then change single orders in those
 * maps. The owner's operations change the local map at once and send a request, and a refused
 * withdrawal, collection or upgrade loads the stand again. Both maps live in one static state, so
 * a change must be stored there before UpdateOrders redraws the stand and OnDataChanged tells the
 * listeners.
 */
#include "src/features/trade/MarketStandBehaviour.h"
#include "src/features/trade/MarketStandPlayerUIBehaviour.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/net/Url.h"
#include "engine/assets/ObjectTemplateBuilder.h"
#include "engine/core/Object.h"
#include "engine/scene/Animator.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/SpriteRenderer.h"
#include "src/services/MainManagerAssetLoaders.h"
#include "src/services/MainManagerSprites.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/objects/MapObjectAnimatorController.h"
#include "src/net/ProfileManager.h"
#include "src/net/SocketConnectionManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/JSONUtilities.h"

// One copy serves every stand object, so callbacks can still write to it after the stand that sent
// the request is gone.
MarketStandBehaviour::State MarketStandBehaviour::state;

namespace {

constexpr std::string_view kVirtualNeighbor = WWWManager::VIRTUAL_NEIGHBOR_UID;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The slot number of a "slot_N" key, counted from 1; none for other keys.
std::optional<int> SlotNumber(std::string_view key) {
    // Examples: "slot_3" gives 3, while "slot_", "slot_0", "slot_-1" and "slot_3x" give none, as
    // does a number too large for an int. The other keys of the list, such as "uid" and
    // "unlocked", are passed over the same way.
    constexpr std::string_view kPrefix = "slot_";
    if (key.substr(0, kPrefix.size()) != kPrefix || key.size() == kPrefix.size()) {
        return std::nullopt;
    }
    const std::string_view digits = key.substr(kPrefix.size());
    int number = 0;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole rest of the key must be digits: from_chars stops at the first foreign character,
    // so the end pointer is checked as well as the error code.
    if (ec != std::errc() || ptr != digits.data() + digits.size() || number < 1) {
        return std::nullopt;
    }
    return number;
}

// An unlocked slot may be listed without goods; a non-empty "sname" is what makes it an order.
bool HasGoods(const engine::JSONNode& slot) { return slot.IsObject() && !slot["sname"].Value().empty(); }

}  // namespace

// --- configuration ---------------------------------------------------------------------

MarketStandBehaviour::Info::Info() = default;

// Each number passes its present value as the fallback, so a key the configuration leaves out
// keeps the default given in the header. The unlock requirement stays unset unless its node is an
// object.
MarketStandBehaviour::Info::Info(const engine::JSONNode& node) {
    promo_interval = JSONUtilities::GetIntFromJson(node, "promo_interval", promo_interval);
    promo_speedup = JSONUtilities::GetIntFromJson(node, "promo_speedup", promo_speedup);
    max_items_per_slot = JSONUtilities::GetIntFromJson(node, "max_items_per_slot", max_items_per_slot);
    pseudo_socket_interval = JSONUtilities::GetIntFromJson(node, "pseudo_socket_interval", pseudo_socket_interval);
    if (node["unlock"].IsObject()) {
        unlock = UnlockUIBehaviour::Info(node["unlock"]);
    }
    slots.UpdateParams(node["slots"]);
}

// The upgrade steps are also handed to the shared upgradable, one level for each slot upgrade in
// the same order, because its level is what slots() adds to the starting slots.
void MarketStandBehaviour::info(const Info& value) {
    state.m_Info = value;
    std::vector<UpgradableBehaviour::Info> levels;
    for (const MainManager::Slots::Upgrade& upgrade : value.slots.upgrades) {
        levels.emplace_back(upgrade.items);
    }
    state.upgradableBehaviour->info = std::move(levels);
}

// Replaces the whole shared state at once: configuration, both order maps, removal times, poll
// flags and watched uids go together, so no part outlives the others.
void MarketStandBehaviour::ResetStaticParams() { state = State{}; }

std::optional<UnlockUIBehaviour::Info> MarketStandBehaviour::UnlockRequirement() { return state.m_Info.unlock; }

// The stand has nothing to prepare when the farm opens.
void MarketStandBehaviour::Initialize() {}

// Each level stands for one slot more than the start: 3 starting slots at level 2 make 5, with
// order ids 0 to 4.
int MarketStandBehaviour::slots() { return state.m_Info.slots.slots_start + state.upgradableBehaviour->lvl(); }

// --- live messages -----------------------------------------------------------------------

MarketStandBehaviour::SocketMessage::SocketMessage(std::string_view text) {
    // A JSON text is a chat line or a co-op record, even one that quotes a
    // market text: only the server's own parameter line speaks for a stand.
    if (text.empty() || text.front() == '{' || text.front() == '[' ||
        text.find("type=market") == std::string_view::npos) {
        return;
    }
    const std::string own = OwnUid();
    // The server may write "me" for the player; it is replaced by the real uid here so that later
    // comparisons with OwnUid() work.
    const auto player = [&own](std::string_view value) { return value == "me" ? own : std::string(value); };
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(PARAMETER_SEPARATOR, start);
        const std::string_view part = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        const std::size_t equals = part.find(KEY_VALUE_SEPARATOR);
        if (equals == std::string_view::npos) {
            // A part without its value spoils the whole message.
            return;
        }
        const std::string_view key = part.substr(0, equals);
        const std::string_view value = part.substr(equals + 1);
        if (key == "uid") {
            uid = value;
        } else if (key == "owner") {
            owner = player(value);
        } else if (key == "buyer") {
            buyer = player(value);
        } else if (key == "slot") {
            int number = 0;
            const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
            // Slots are counted from 1 in messages and from 0 in the order maps, so "slot=3"
            // becomes 2. An unreadable number becomes -1, which no order has, and Apply then finds
            // nothing to change.
            slot = (ec == std::errc() ? number : 0) - 1;
            static_cast<void>(ptr);
        } else if (key == "status") {
            // A status other than these two leaves the action at None, which Apply refuses.
            action = value == "sold" ? Action::Sold : (value == "cancel" ? Action::Remove : Action::None);
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    // Reached only when every part had its separator. After an early return some fields may
    // already be filled, so readers must test isInited before using any of them.
    isInited = true;
}

// Records who bought the goods and leaves the order in its slot, where it waits to be collected. A
// withdrawal does not come through here with any effect: Apply erases the order instead.
void MarketStandBehaviour::Order::OnGetSocketMessage(const SocketMessage& message) {
    if (message.action == SocketMessage::Action::Sold) {
        buyer = MainManager::UserData::GetUserData(message.buyer);
    }
}

// --- answers -------------------------------------------------------------------------------

MarketStandBehaviour::Order::Order(int order_id_, const engine::JSONNode& slot, const Orders* previous)
    : order_id(order_id_),
      price("coins", JSONUtilities::GetIntFromJson(slot, "cost", 0)),
      item(MainManager::Item(slot["sname"].Value(), JSONUtilities::GetIntFromJson(slot, "count", 0))),
      promo(JSONUtilities::GetIntFromJson(slot, "adv", 0)),
      createdTime(JSONUtilities::GetIntFromJson(slot, "ts", 0)) {
    // An unsold slot keeps its buyer unset.
    if (!slot["sold"].AsBool()) {
        return;
    }
    const std::string customer = slot["customer"].Value();
    // A buyer already known from the earlier orders is reused, whichever slot they bought from, so
    // the same user record is kept across polls instead of being asked for at each answer.
    if (previous != nullptr) {
        for (const auto& [id, before] : *previous) {
            if (before.buyer && before.buyer->uid() == customer) {
                buyer = before.buyer;
                return;
            }
        }
    }
    buyer = MainManager::UserData::GetUserData(customer);
}

// Reads one answer into a level, a promotion time and a list of orders. The previous orders serve
// two ends: known buyers are taken from them for any stand, and on the player's own stand they
// also fill in placements the answer does not show yet.
MarketStandBehaviour::Data::Data(const engine::JSONNode& answer, bool isVirtualNeigbor,
                                 const Orders* previous) {
    if (!answer.IsObject()) {
        return;
    }
    const engine::JSONNode list = answer["list"];
    // The level is the number of entries under "unlocked", whether the server sends them as an
    // array or as an object; anything else counts as 0.
    lvl = list["unlocked"].IsArray() || list["unlocked"].IsObject() ? static_cast<int>(list["unlocked"].Count()) : 0;
    promo_ts = JSONUtilities::GetDoubleFromJson(answer, "last_adv_add", 0);
    engine::JSONNode slotsNode = list;
    if (isVirtualNeigbor) {
        uid = std::string(kVirtualNeighbor);
        // The virtual neighbour's slots lie one step deeper, under its uid in lower case, while
        // other stands have theirs directly in the list.
        slotsNode = list[Lower(uid)];
    } else {
        uid = list["uid"].Value();
    }
    // Only the player's own stand has local changes that an answer may lag behind, so the two
    // corrections below are limited to it.
    const bool own = !isVirtualNeigbor && !uid.empty() && uid == OwnUid();
    std::set<int> read;
    for (const auto& [key, slot] : slotsNode.Children()) {
        // Keys that are not slots and slots without goods are skipped, which is why an emptied
        // slot vanishes from the map instead of staying as a blank order.
        const std::optional<int> number = SlotNumber(key);
        if (!number || !HasGoods(slot)) {
            continue;
        }
        // A slot the stand can never have is none of the stand's.
        if (!isVirtualNeigbor && state.m_Info.slots.maxSlots() > 0 && *number > state.m_Info.slots.maxSlots()) {
            continue;
        }
        Order order(*number - 1, slot, previous);
        if (own) {
            // Goods just collected or withdrawn stay away from an answer
            // computed before the server saw that.
            const auto removed = state.removedOrdersTimes.find(order.order_id);
            // Goods withdrawn at 1000 and listed with a creation time of 900 are dropped as stale.
            // Goods placed in the same slot at 1003 are newer than the removal and are kept.
            if (removed != state.removedOrdersTimes.end() && removed->second > order.createdTime) {
                continue;
            }
        }
        read.insert(order.order_id);
        orders.push_back(std::move(order));
    }
    // Earlier orders that the answer did not yield are carried over, so that a fresh placement
    // does not flicker away when an answer was computed before it arrived.
    if (own && previous != nullptr) {
        const double now = JSONUtilities::GetDoubleFromJson(answer, "current_ts", 0);
        for (const auto& [id, before] : *previous) {
            if (read.count(before.order_id) != 0) {
                continue;
            }
            const engine::JSONNode slot = slotsNode["slot_" + std::to_string(before.order_id + 1)];
            // Two cases keep the order. If the slot still lists goods that were skipped above,
            // such as old ones just withdrawn, the local order is the newer one. If the slot is
            // empty, the order stays until its age in server time exceeds the grace period; after
            // that the server's empty slot is believed.
            if (HasGoods(slot) || now - kPlacedOrderGraceSeconds <= before.createdTime) {
                orders.push_back(before);
            }
        }
    }
    if (isVirtualNeigbor) {
        // Chosen so that the starting slots plus the level equal the number of orders: with 3
        // starting slots and 7 orders the level is 4. With fewer orders than starting slots it is
        // negative.
        lvl = static_cast<int>(orders.size()) - state.m_Info.slots.slots_start;
    }
}

MarketStandBehaviour::Orders MarketStandBehaviour::ToMap(const std::vector<Order>& orders) {
    Orders map;
    for (const Order& order : orders) {
        // The first order read for a slot wins. Keys such as "slot_3" and "slot_03" both lead to
        // id 2, and try_emplace ignores the second.
        map.try_emplace(order.order_id, order);
    }
    return map;
}

// Takes over the player's own stand. The promotion time is stored as the moment the wait ends: a
// last promotion at 1000 with an interval of 300 gives 1300. Level and orders are set before the
// redraw and the event, since both lead to code that reads them.
void MarketStandBehaviour::data(const Data& value) {
    ts_promo = value.promo_ts + state.m_Info.promo_interval;
    state.upgradableBehaviour->lvl(value.lvl);
    state.orders = ToMap(value.orders);
    UpdateOrders();
    OnDataChanged.Emit();
}

// Only the orders are taken from a neighbour's answer; its level and promotion time are left
// aside, because those fields belong to the player's own stand.
void MarketStandBehaviour::dataAtNeighborMap(const Data& value) {
    state.ordersAtNeighborMap = ToMap(value.orders);
    UpdateOrders();
    OnDataChanged.Emit();
}

void MarketStandBehaviour::OnPlayerMapAnswer(const engine::JSONNode& answer) {
    if (!answer.IsObject() || MainManager::Singleton() == nullptr) {
        return;
    }
    // A poll sent before a sale or a re-synchronisation can come back after
    // them: the older picture of the stand would take the sale away again.
    const long long taken = answer["start_ms"].AsLong();
    // An answer without a stamp reads as 0 and is accepted without moving the mark. An equal stamp
    // is accepted too; only a strictly older one is dropped.
    if (taken > 0) {
        if (taken < state.ownStandTakenMs) {
            return;
        }
        state.ownStandTakenMs = taken;
    }
    // The answer is read in full before it replaces the slots it reads from.
    data(Data(answer, false, state.orders ? &*state.orders : nullptr));
    // Each accepted answer decides afresh whether polling goes on, so selling or removing the last
    // goods on offer ends it.
    CheckNeedUpdateOffersByPseudoSocket();
}

// Empty when the player is at home. The result is taken both when a request is sent and when its
// answer arrives, and the two must match for the answer to be used.
std::string MarketStandBehaviour::ShownNeighbour() {
    const MainManager* main = MainManager::Singleton();
    if (main == nullptr || !main->visitingSomebody()) {
        return {};
    }
    return VisitingVirtualNeighbor() ? std::string(kVirtualNeighbor) : main->visiting_uid;
}

void MarketStandBehaviour::OnNeighborMapAnswer(const engine::JSONNode& answer, const std::string& askedFor) {
    if (!answer.IsObject()) {
        return;
    }
    // An answer for a farm the player has left would put that farm's goods
    // on the stand shown now, and mark it loaded so it never loads itself.
    if (askedFor != ShownNeighbour()) {
        return;
    }
    const std::string answerUid = answer["list"]["uid"].Value();
    // The earlier orders are passed on only if they belong to the same owner.
    const Orders* previous = state.ordersAtNeighborMap && state.lastNeighborMapUID == answerUid
                                 ? &*state.ordersAtNeighborMap
                                 : nullptr;
    dataAtNeighborMap(Data(answer, VisitingVirtualNeighbor(), previous));
    state.lastNeighborMapUID = VisitingVirtualNeighbor() ? std::string(kVirtualNeighbor) : answerUid;
    // One accepted answer is enough for a visit: the poll stops asking, and later changes come
    // over the live channel until ResetMapObjectState raises the flag again.
    state.needUpdateOrdersAtNeighborMap = false;
}

// Polling the player's stand is useful only while something can still be sold. Two orders with one
// sold keep it going; once both are sold, or none are left, it stops.
void MarketStandBehaviour::CheckNeedUpdateOffersByPseudoSocket() {
    bool onSale = false;
    if (state.orders) {
        for (const auto& [id, order] : *state.orders) {
            onSale = onSale || (!order.isEmpty() && !order.isSoldOut());
        }
    }
    state.needUpdateOrdersAtPlayerMap = onSale;
}

// --- helpers -------------------------------------------------------------------------------

std::string MarketStandBehaviour::OwnUid() { return WWWRequestManager::myUID; }

// Rounded down to whole seconds because an order's creation and promotion times are whole numbers.
int MarketStandBehaviour::ServerNow() { return static_cast<int>(std::floor(TimeManager::time())); }

bool MarketStandBehaviour::Visiting() {
    const MainManager* main = MainManager::Singleton();
    return main != nullptr && main->visitingSomebody();
}

bool MarketStandBehaviour::VisitingVirtualNeighbor() {
    const MainManager* main = MainManager::Singleton();
    return main != nullptr && main->visitingSomebody() && main->visiting_uid == kVirtualNeighbor;
}

// Seconds until the next promotion is free; a moment already past gives 0, not a negative number.
double MarketStandBehaviour::leftTime() const { return std::max(0.0, ts_promo - TimeManager::time()); }

bool MarketStandBehaviour::isUnlocked() const {
    return baseMapObjectBehaviour && baseMapObjectBehaviour->stage() > 0;
}

// Writes stage 1 or 0 to the map object and then redraws, because the bag, scales and fruits are
// shown only on a built stand.
void MarketStandBehaviour::isUnlocked(bool value) {
    if (baseMapObjectBehaviour) {
        baseMapObjectBehaviour->stage(value ? 1 : 0);
    }
    UpdateOrders();
}

// Follows the stand on view: the neighbour's orders during a visit, the player's own at home.
// Orders not loaded yet count as none.
bool MarketStandBehaviour::hasOrders() const {
    const std::optional<Orders>& shown = Visiting() ? state.ordersAtNeighborMap : state.orders;
    return shown && !shown->empty();
}

bool MarketStandBehaviour::hasSoldOutOrder() const {
    // During a visit the answer is no, even if the neighbour has sold goods, since the sold look
    // calls the owner to collect coins.
    if (Visiting() || !state.orders) {
        return false;
    }
    return std::any_of(state.orders->begin(), state.orders->end(),
                       [](const auto& entry) { return entry.second.isSoldOut(); });
}

// --- map life --------------------------------------------------------------------------------

int MarketStandBehaviour::animatorStateI_ID() {
    static const int id = engine::Animator::StringToHash("stateI");
    return id;
}

void MarketStandBehaviour::Awake() {
    // An empty map, not an unset one: placing, live messages and redrawing all return early while
    // the orders are unset, so the stand could not work before its first answer.
    state.orders = Orders{};
    if (!baseMapObjectBehaviour) {
        baseMapObjectBehaviour = gameObject().GetComponentInParent<BaseMapObjectBehaviour>();
    }
    WatchHover();
}

// Called from Awake and again when the content is built, as the map object may not be known the
// first time. The connection check keeps a second call from subscribing twice.
void MarketStandBehaviour::WatchHover() {
    if (!baseMapObjectBehaviour || m_Hover.IsConnected()) {
        return;
    }
    // The event belongs to the map object, so the handler holds a reference it can test instead of
    // relying on the stand being there.
    engine::Ref<MarketStandBehaviour> self(this);
    m_Hover = baseMapObjectBehaviour->OnMouseEnterAction.Subscribe([self] {
        if (!self) {
            return;
        }
        for (const engine::Ref<engine::Animator>& part : self->animators) {
            if (part) {
                part->SetTrigger(BaseMapObjectBehaviour::animatorHoverT_ID);
            }
        }
    });
}

// True as soon as a skeleton component exists, with or without its data. The content routine uses
// it to decide against building separate parts.
bool MarketStandBehaviour::IsSkeletal() const {
    const BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get();
    return base != nullptr && (base->bakedSpineAnimation || base->skeletonAnimation);
}

// Stricter than IsSkeletal: a plain skeleton must also have its data asset. UpdateOrders uses this
// one, because a state can only be played on a skeleton that has something to play.
bool MarketStandBehaviour::HasSkeletalData() const {
    const BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get();
    return base != nullptr && (base->bakedSpineAnimation ||
                               (base->skeletonAnimation && base->skeletonAnimation->skeletonDataAsset()));
}

// Builds the three parts under the map object once; a root that still exists makes the call do
// nothing. If the template cannot be loaded, the stand goes on without parts, and later steps test
// each part before use.
void MarketStandBehaviour::CreatePartAnimations() {
    if (partAnimations || !baseMapObjectBehaviour) {
        return;
    }
    const auto made = MainManagerAssetLoaders::LoadPrefab(partAnimationsTemplate);
    if (!made) {
        engine::Log::Warning("market stand: no template ", partAnimationsTemplate);
        return;
    }
    BaseMapObjectBehaviour& base = *baseMapObjectBehaviour;
    engine::GameObject* root = engine::ObjectTemplateBuilder::Build(*made, &base.gameObject()).root;
    if (root == nullptr) {
        return;
    }
    partAnimations = root;
    const auto take = [&](const char* name) -> engine::Ref<engine::Animator> {
        engine::GameObject* part = root->FindChild(name);
        // A template without this child gives an empty reference, which the users of the parts
        // skip.
        if (part == nullptr) {
            return {};
        }
        // The parts stand on the counter, drawn over the stand itself.
        if (auto* renderer = part->GetComponent<engine::SpriteRenderer>()) {
            if (base.spriteRenderer) {
                renderer->CopySettingsFrom(*base.spriteRenderer);
                renderer->SetSortingOrder(base.spriteRenderer->sortingOrder() + 1);
            }
            // The picture's name joins the object's name and the part's in lower case: "Stand"
            // with "Fruits" gives "stand_fruits".
            std::string picture = base.name_id() + "_" + name;
            std::transform(picture.begin(), picture.end(), picture.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            renderer->SetSprite(MainManagerSprites::LoadSpriteOutmap(picture));
        }
        auto* animator = part->GetComponentInChildren<engine::Animator>(true);
        // A template names its components only: the parts play the map
        // objects' common controller, whose slots their clips fill.
        if (animator != nullptr && !animator->runtimeAnimatorController()) {
            animator->SetRuntimeAnimatorController(MapObjectAnimatorController::Shared());
        }
        return engine::Ref<engine::Animator>(animator);
    };
    fruitsAnimator = take("Fruits");
    bagAnimator = take("Bag");
    scalesAnimator = take("Scales");
    animators = {fruitsAnimator, bagAnimator, scalesAnimator};
}

void MarketStandBehaviour::DestroyPartAnimations() {
    if (partAnimations) {
        engine::Object::Destroy(partAnimations.Get());
    }
    // The root and the part references are cleared together, so that CreatePartAnimations can
    // build again and no handler reaches a destroyed part.
    partAnimations = {};
    fruitsAnimator = {};
    bagAnimator = {};
    scalesAnimator = {};
    animators.clear();
}

void MarketStandBehaviour::InitializeContent() {
    // An earlier run may still be waiting for clips; two runs at once would both restart the same
    // parts.
    if (m_Content.IsValid()) {
        StopRoutine(m_Content);
    }
    m_Content = StartRoutine(InitializeContentRoutine());
}

engine::Routine MarketStandBehaviour::InitializeContentRoutine() {
    engine::Ref<BaseMapObjectBehaviour> base = baseMapObjectBehaviour;
    if (!base) {
        UpdateOrders();
        co_return;
    }
    WatchHover();
    base->InitializeContent();
    if (IsSkeletal()) {
        // The object may have had separate parts under an earlier look; they would stand over the
        // skeleton.
        DestroyPartAnimations();
        UpdateOrders();
        co_return;
    }
    CreatePartAnimations();
    // Visibility is settled before the clips are awaited, so the right parts show while loading
    // goes on.
    UpdateOrders();
    const std::string name_id = base->name_id();
    // The list is copied because DestroyPartAnimations can clear the member while the loop is
    // suspended, which would invalidate the iteration.
    const std::vector<engine::Ref<engine::Animator>> parts = animators;
    for (const engine::Ref<engine::Animator>& part : parts) {
        co_await BaseMapObjectBehaviour::UpdateAnimator(name_id, part, BaseMapObjectBehaviour::clipNames(), 0, true);
        // The clips came after the part took its first state: it starts over
        // with them (an empty state would have left it at rest).
        if (part) {
            part->SetRuntimeAnimatorController(part->runtimeAnimatorController());
        }
    }
    // The map object can disappear during the waits above, so it is tested again.
    if (base) {
        base->UpdateAnimations();
    }
}

// Works out the look from the orders on view and applies it, either as one state number on a
// skeleton or by switching the separate parts. It changes no orders, so it can be called after any
// change. Orders not loaded yet leave the present look as it is.
void MarketStandBehaviour::UpdateOrders() {
    const std::optional<Orders>& shown = Visiting() ? state.ordersAtNeighborMap : state.orders;
    if (!shown) {
        return;
    }
    const bool built = isUnlocked();
    const bool sold = hasSoldOutOrder();
    const bool skeletal = HasSkeletalData();
    // On a built stand without a skeleton either the bag or the scales show, not both. With three
    // orders of which one is sold, the player sees bag and fruits, the scales are hidden and the
    // state is 2.
    m_Look.bag = built && sold && !skeletal;
    m_Look.scales = built && !sold && !skeletal;
    m_Look.fruits = built && hasOrders() && !skeletal;
    // Sold goods take precedence over goods on offer: 2 means something is sold, 1 means there are
    // orders, 0 means an empty stand.
    m_Look.stateI = sold ? 2 : (hasOrders() ? 1 : 0);
    if (skeletal) {
        BaseMapObjectBehaviour& base = *baseMapObjectBehaviour;
        // The first animator present gets the state and the others are left alone, so the order of
        // this list is the order of preference.
        for (engine::Animator* skeleton : {base.bakedSpineAnimationAnimator.Get(), base.animatorFromSkeletonAsset.Get(),
                                           base.animator.Get()}) {
            if (skeleton != nullptr) {
                skeleton->SetInteger(animatorStateI_ID(), m_Look.stateI);
                break;
            }
        }
        return;
    }
    for (const auto& [part, shownPart] : {std::pair{fruitsAnimator.Get(), m_Look.fruits},
                                          std::pair{bagAnimator.Get(), m_Look.bag},
                                          std::pair{scalesAnimator.Get(), m_Look.scales}}) {
        if (part != nullptr) {
            part->gameObject().SetActive(shownPart);
        }
    }
}

void MarketStandBehaviour::StopPseudoSocketCoroutine() {
    if (m_PseudoSocket.IsValid()) {
        StopRoutine(m_PseudoSocket);
        // The handle is cleared so that a second stop does nothing.
        m_PseudoSocket = {};
    }
}

// Begins afresh for the farm now shown. Both load flags go up before the poll starts, as its first
// pass reads them; without them it would only wait.
void MarketStandBehaviour::ResetMapObjectState() {
    state.needUpdateOrdersAtPlayerMap = true;
    state.needUpdateOrdersAtNeighborMap = true;
    std::string owner = ShownNeighbour();
    if (owner.empty()) {
        owner = OwnUid();
    }
    // Another farm's stand shows nothing of the last one while it loads.
    if (owner != OwnUid() && owner != state.lastNeighborMapUID) {
        state.ordersAtNeighborMap.reset();
    }
    StopPseudoSocketCoroutine();
    m_PseudoSocket = StartRoutine(PseudoSocketCoroutine());
    ConnectSocketOnMap(owner);
}

// Asks for the stand on view whenever its flag is up, then waits. It runs on with the flags down,
// so raising one later is enough to bring a request at the next pass. It ends when the stand is
// gone.
engine::Routine MarketStandBehaviour::PseudoSocketCoroutine() {
    engine::Ref<MarketStandBehaviour> self = this;
    while (self) {
        const MainManager* main = MainManager::Singleton();
        const bool visiting = main != nullptr && main->visitingSomebody();
        // The farm's uid is fixed now, when the request leaves; OnNeighborMapAnswer compares it
        // with the farm shown when the answer comes.
        const auto toNeighbor = [self, askedFor = ShownNeighbour()](const engine::JSONNode& answer) {
            if (self) {
                self->OnNeighborMapAnswer(answer, askedFor);
            }
        };
        if (visiting && state.needUpdateOrdersAtNeighborMap) {
            // The virtual neighbour's stand is answered under the player's own uid.
            const std::string owner = VisitingVirtualNeighbor() ? OwnUid() : main->visiting_uid;
            WWWManager::Singleton().LoadMarket(owner, toNeighbor, true);
        } else if (!visiting && state.needUpdateOrdersAtPlayerMap) {
            self->LoadOwnStand();
        }
        // At least one second passes between requests, so a configured interval of 0 cannot turn
        // this into a loop without a pause.
        co_await engine::WaitForSeconds(static_cast<float>(std::max(1, state.m_Info.pseudo_socket_interval)));
    }
}

// --- the live channel ----------------------------------------------------------------------

void MarketStandBehaviour::Spy(const std::string& uid) {
    // The virtual neighbour has no live stand to follow, and an empty uid means there is no watch.
    if (!uid.empty() && uid != kVirtualNeighbor) {
        SocketConnectionManager::Singleton().SendText("market_spy=" + engine::Url::Encode(uid));
    }
}

void MarketStandBehaviour::Unspy(const std::string& uid) {
    if (!uid.empty() && uid != kVirtualNeighbor) {
        SocketConnectionManager::Singleton().SendText("market_unspy=" + engine::Url::Encode(uid));
    }
}

// Moves one of the two watches, the map's or the window's, to a new owner. If both follow A and
// the window closes, nothing is sent and the map's watch on A stays; if the window followed B, B
// is let go.
void MarketStandBehaviour::MoveWatch(std::string& watched, const std::string& other, const std::string& uid) {
    // The server keeps one watch per owner, not one per watcher: letting go
    // of an owner the other watch still follows would silence it there too.
    if (watched != other) {
        Unspy(watched);
    }
    // The player's own uid is not watched; it leaves the watch empty, just as an empty uid does.
    if (!uid.empty() && uid != OwnUid()) {
        watched = uid;
        Spy(uid);
    } else {
        watched.clear();
    }
}

void MarketStandBehaviour::ConnectSocketOnMap(const std::string& uid) {
    MoveWatch(state.lastMapUIDSocket, state.lastWindowUIDSocket, uid);
}

void MarketStandBehaviour::ConnectSocketWindowUID(const std::string& uid) {
    MoveWatch(state.lastWindowUIDSocket, state.lastMapUIDSocket, uid);
}

void MarketStandBehaviour::DisconnectSocketWindowUID(const std::string& /*uid*/) {
    // Whatever the window follows is let go; the stored uid decides, not the argument.
    MoveWatch(state.lastWindowUIDSocket, state.lastMapUIDSocket, std::string());
}

// Sends both watches again from the stored uids without changing them; an empty one sends nothing.
void MarketStandBehaviour::CheckSocketConnection() {
    Spy(state.lastWindowUIDSocket);
    Spy(state.lastMapUIDSocket);
}

void MarketStandBehaviour::OnGetSocketMessages(const std::string& text) {
    const SocketMessage message(text);
    if (!message.isInited) {
        return;
    }
    if (message.owner == OwnUid()) {
        // On the player's own stand only a sale is news from outside, since withdrawals are made
        // here and are already in the map.
        if (!state.orders || message.action != SocketMessage::Action::Sold) {
            return;
        }
        if (!Apply(*state.orders, message, true)) {
            return;
        }
        UpdateOrders();
        OnDataChanged.Emit();
        // This sale may have been of the last goods on offer, in which case polling can stop.
        CheckNeedUpdateOffersByPseudoSocket();
        return;
    }
    // The stored uid is that of the last neighbour whose answer was accepted, so a message about a
    // stand not loaded yet changes nothing on the map.
    if (!message.owner.empty() && message.owner == state.lastNeighborMapUID && state.ordersAtNeighborMap &&
        Apply(*state.ordersAtNeighborMap, message, false)) {
        UpdateOrders();
        OnDataChanged.Emit();
    }
    // The friend's stand window follows every other owner's stand it shows.
    MarketStandPlayerUIBehaviour::OnGetSocketMessage(message);
}

// Returns true only if the map was changed, which tells the callers whether a redraw and an event
// are due. An unknown slot or a message without an action gives false.
bool MarketStandBehaviour::Apply(Orders& orders, const SocketMessage& message, bool ownStand) {
    const auto it = orders.find(message.slot);
    if (it == orders.end() || message.action == SocketMessage::Action::None) {
        return false;
    }
    // The owner's goods leave the stand by the owner's hand alone, and a sale
    // of goods already collected (or never placed) credits nothing.
    if (ownStand && (message.action != SocketMessage::Action::Sold || it->second.isEmpty())) {
        return false;
    }
    if (message.action == SocketMessage::Action::Remove) {
        orders.erase(it);
    } else {
        it->second.OnGetSocketMessage(message);
    }
    return true;
}

// Applies a batch of stored messages to the player's own stand, with one redraw and one event at
// the end instead of one for each sale. Messages about other owners are passed over, and without
// loaded orders the whole batch is.
void MarketStandBehaviour::OnGetDeferredSocketMessages(const std::vector<std::string>& texts) {
    if (!state.orders) {
        return;
    }
    bool applied = false;
    for (const std::string& text : texts) {
        const SocketMessage message(text);
        if (message.isInited && message.owner == OwnUid() && Apply(*state.orders, message, true)) {
            applied = true;
        }
    }
    if (applied) {
        UpdateOrders();
        OnDataChanged.Emit();
        CheckNeedUpdateOffersByPseudoSocket();
    }
}

// --- the owner's operations ------------------------------------------------------------------

bool MarketStandBehaviour::PlaceOrder(int order_id, const MainManager::Item& item, int price, bool promo) {
    if (!state.orders || state.orders->count(order_id) != 0 || order_id < 0 || order_id >= slots() ||
        item.amount() <= 0 || price < 1) {
        return false;
    }
    // The goods leave the holdings first: without them nothing goes on sale.
    if (!ProfileManager::TakeItem(item)) {
        return false;
    }
    Order order;
    order.order_id = order_id;
    order.item = item;
    order.price = MainManager::Item("coins", price);
    order.createdTime = ServerNow();
    state.orders->insert_or_assign(order_id, order);
    // Promotion comes before the request is built, so the placement itself carries it and no
    // second request is needed.
    if (promo) {
        PromoteOrder(order_id, true);
    }
    UpdateOrders();
    // Read back from the map because PromoteOrder marks the stored order, not the local copy made
    // above.
    const Order& placed = state.orders->at(order_id);
    WWWManager::Singleton().Place_MarketStand({order_id, *placed.item, placed.price, placed.hasPromo()},
                                              [](const engine::JSONNode&) {
                                                  // Once the server has answered the placement, the
                                                  // next poll fetches its view of the stand.
                                                  state.needUpdateOrdersAtPlayerMap = true;
                                              });
    CheckNeedUpdateOffersByPseudoSocket();
    OnDataChanged.Emit();
    return true;
}

// Marks an order as advertised and starts the wait for the next promotion. With merged set, the
// caller sends the request and the change event itself; otherwise both happen here.
void MarketStandBehaviour::PromoteOrder(int order_id, bool merged) {
    if (!state.orders) {
        return;
    }
    const auto it = state.orders->find(order_id);
    // A slot is promoted once: the server refuses a second advertisement.
    if (it == state.orders->end() || it->second.isEmpty() || it->second.isSoldOut() || it->second.hasPromo()) {
        return;
    }
    it->second.promo = ServerNow();
    if (!merged) {
        WWWManager::Singleton().Promote_MarketStand({order_id, *it->second.item, it->second.price, true});
    }
    ts_promo = TimeManager::time() + state.m_Info.promo_interval;
    // Merged into a placement, whose own change event follows.
    if (!merged) {
        OnDataChanged.Emit();
    }
}

void MarketStandBehaviour::RemoveOrder(int order_id) {
    if (!state.orders) {
        return;
    }
    const auto it = state.orders->find(order_id);
    // A sold slot is collected, never withdrawn.
    if (it == state.orders->end() || it->second.isSoldOut()) {
        return;
    }
    WWWManager::Singleton().Remove_MarketStand(order_id, RefusalOf(order_id));
    // The moment of withdrawal is kept so that an answer computed earlier cannot put the goods
    // back; RefusalOf deletes it if the server says no.
    state.removedOrdersTimes[order_id] = TimeManager::time();
    state.orders->erase(it);
    UpdateOrders();
    CheckNeedUpdateOffersByPseudoSocket();
    OnDataChanged.Emit();
}

// Collects the price of a sold order and returns the coins credited, or 0 if the slot is missing,
// empty or unsold.
int MarketStandBehaviour::GatherOrder(int order_id) {
    if (!state.orders) {
        return 0;
    }
    const auto it = state.orders->find(order_id);
    if (it == state.orders->end() || !it->second.isSoldOut() || it->second.isEmpty()) {
        return 0;
    }
    WWWManager::Singleton().Collect_MarketStand(order_id, RefusalOf(order_id));
    // The amount is copied out first, because erasing the order below ends the life of the entry
    // it is read from.
    const int coins = it->second.price.amount();
    ProfileManager::AddItem(it->second.price);
    // Without this mark a late answer could show the slot as sold again and let its price be
    // credited a second time. Polling is not reconsidered here, as a sold order did not count as
    // on offer.
    state.removedOrdersTimes[order_id] = TimeManager::time();
    state.orders->erase(it);
    UpdateOrders();
    OnDataChanged.Emit();
    return coins;
}

void MarketStandBehaviour::SpeedUp(std::function<void()> callback, std::function<void()> failed) {
    const engine::Ref<MarketStandBehaviour> self(this);
    // The old end of the wait is kept before it is overwritten below. With an end at 1300 and the
    // time at 1100, the 200 seconds left become 0 at once, and a refusal brings back 1300.
    const double waitEnd = ts_promo;
    WWWManager::Singleton().SpeedUp_MarketStand(std::move(callback), [self, waitEnd, failed] {
        // The wait goes on: the rubies come back with the holdings' re-synchronisation.
        if (self) self->ts_promo = waitEnd;
        if (failed) failed();
    });
    ts_promo = TimeManager::time();
}

void MarketStandBehaviour::MakeUpgrade() {
    // A stand with its full number of slots sends nothing.
    if (slots() >= maxSlots()) {
        return;
    }
    const int level = state.upgradableBehaviour->lvl();
    const engine::Ref<MarketStandBehaviour> self(this);
    // The request names the slot being opened, so it must be built before the local upgrade: 3
    // starting slots at level 2 ask for slot 6, and a refusal puts the level back to 2.
    WWWManager::Singleton().Upgrade_MarketStand(slots() + 1, [self, level] {
        // The slot stays locked: the level goes back at once and the stand
        // follows the server's answer.
        state.upgradableBehaviour->lvl(level);
        if (self) {
            self->OnDataChanged.Emit();
            self->Resynchronise();
        }
    });
    state.upgradableBehaviour->MakeUpgrade([] {});
    OnDataChanged.Emit();
}

// Makes the handler shared by withdrawing and collecting. The removal time is deleted even if the
// stand object is gone, as it lives in the static state; only the reload needs the object.
std::function<void()> MarketStandBehaviour::RefusalOf(int order_id) {
    const engine::Ref<MarketStandBehaviour> self(this);
    return [self, order_id] {
        // The server still has the slot (sold meanwhile, or never taken away):
        // its next answer must show it again, not be dropped as stale.
        state.removedOrdersTimes.erase(order_id);
        if (self) {
            self->Resynchronise();
        }
    };
}

// Loads at once instead of waiting for the next pass, and raises the flag so that the poll asks
// again if this request brings no answer.
void MarketStandBehaviour::Resynchronise() {
    state.needUpdateOrdersAtPlayerMap = true;
    LoadOwnStand();
}

// Used by the poll and by Resynchronise, so two requests can be under way together;
// OnPlayerMapAnswer sorts out the older answer by its stamp.
void MarketStandBehaviour::LoadOwnStand() {
    const engine::Ref<MarketStandBehaviour> self(this);
    WWWManager::Singleton().LoadMarket(
        OwnUid(),
        [self](const engine::JSONNode& answer) {
            if (self) {
                self->OnPlayerMapAnswer(answer);
            }
        },
        true);
}
