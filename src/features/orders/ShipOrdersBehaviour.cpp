/*
 * Keeps the ship's trip in one static state: its arrival and departure times, its orders and
 * whether a server answer is awaited. Answers pass from LoadDataHandler to UpdateDataHandler, are
 * parsed into a Data record, stored by data() and followed up by OnUpdateData, which starts the
 * per-second tick. The tick moves the ship when a countdown reaches zero and asks for the next
 * trip. The waitingServer flag is raised before a load and lowered by the answer's handler, and
 * code that reloads on its own checks it to avoid a second request. The player's actions change
 * the stored orders at once and tell the server alongside.
 */
#include "src/features/orders/ShipOrdersBehaviour.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Wait.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/core/MainManager.h"
#include "src/core/TimeManager.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/features/orders/OrdersHelpers.h"
#include "src/features/orders/ShipBehaviour.h"
#include "src/features/orders/ShipOrdersArrivedUIBehaviour.h"
#include "src/features/orders/ShipOrdersAwayUIBehaviour.h"
#include "src/features/social/HelpUIBehaviour.h"
#include "src/features/social/SocialUIBehaviour.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/services/MainManagerSprites.h"
#include "src/ui/UIManager.h"

namespace {

using orders_helpers::Loading;
using orders_helpers::Visiting;

double Now() { return TimeManager::currentTime(); }

const MainManager* Main() { return MainManager::Singleton(); }

std::string VisitedUid() {
    const MainManager* main = Main();
    return main != nullptr ? main->visiting_uid : std::string();
}

// With the friend-help section present and its ship thanks switched off,
// every helped order counts as thanked.
bool ThanksSwitchedOff() { return HelpUIBehaviour::info && !HelpUIBehaviour::info->sendThankShip; }

// Accepts text that is a whole int from first to last character. "12" gives 12, while "12a", "
// 12", an empty text and a number too large for int give no value.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    if (text.empty()) {
        return std::nullopt;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The same strict reading in a wider type, for the trip times that notices carry as text.
std::optional<long long> WholeLong(std::string_view text) {
    long long value = 0;
    if (text.empty()) {
        return std::nullopt;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::string SlotId(int slot) { return "slot_" + std::to_string(slot); }

// The arrived window's seam is a window object of its own; the pier only
// asks it to redraw.
void RedrawArrivedWindow() { ShipOrdersArrivedUIBehaviour::UpdateOrders(); }

// A co-op's id is a positive number; "0" or anything else that is not one
// names no co-op, whose chat would have nobody to read the notice.
bool InCoop() {
    const auto coop = CoopHouseBehaviour::data->CurrentCoop();
    if (coop == nullptr) {
        return false;
    }
    return coop->coopId > 0;
}

// Does nothing for a player without a co-op, so the notice senders need not check.
void SendNotice(std::string_view command, const std::vector<std::string>& fields) {
    if (!InCoop()) {
        return;
    }
    CoopHouseBehaviour::SendCommand(command, fields);
}

}  // namespace

// --- records ------------------------------------------------------------------------------

ShipOrdersBehaviour::Order::Order(int slot, const engine::JSONNode& node) : order_id(slot) {
    const engine::JSONNode cost = node["sub_cost"];
    xp = cost["xp"].AsInt();
    // The coins entry is present even when the amount is 0.
    price = {MainManager::Item("coins", cost["coins"].AsInt())};
    if (node.IsObject()) {
        const engine::JSONNode sname = node["sname"];
        const std::string name = sname.Value();
        // An empty name or "-" means the slot asks for no goods; items then stays empty, which the
        // away window's preview allows for.
        if (sname.Exists() && !name.empty() && name != "-") {
            items.emplace_back(MainManager::Item::ToClientNameId(name), node["amount"].AsInt());
        }
    }
    isCompleted = node["complete"].AsInt() == 1;
    isNeedHelp = node["fhelp"].AsInt() == 1;
    if (node["friend"].IsString()) {
        helper_uid = node["friend"].Value();
    }
    isHelpThanks = ThanksSwitchedOff() || node["thanks"].AsInt() == 1;
}

ShipOrdersBehaviour::Data::Data(const engine::JSONNode& answer) {
    // A friend's profile wins when the answer holds both.
    const engine::JSONNode source = answer.HasKey("FriendProfile") ? answer["FriendProfile"] : answer["profile"];
    arrives_ts = source["boat_timer"].AsDouble();
    leaves_ts = source["boat_order_timer"].AsDouble();
    const engine::JSONNode boat = source["boat_order"];
    xp = boat["bonus"]["xp"].AsInt();
    // The pet tokens must stay first: SendShipHandler takes the front entry as the token item for
    // the bonus.
    price = {MainManager::Item("pet_token", boat["bonus"]["pet_token"].AsInt()), MainManager::Item("material_lure_all", 0)};
    // An answer without a boat_order object is still readable: it gives a trip with its times and
    // no orders.
    if (!boat.IsObject()) {
        return;
    }
    bool full = false;
    for (const auto& [key, value] : boat.Children()) {
        // "slot_<n>", where only the part between the first two "_" is the
        // number: "slot_1_x" is slot 1.
        const std::size_t cut = key.find('_');
        if (cut == std::string::npos || key.compare(0, cut, "slot") != 0) {
            continue;
        }
        const std::size_t end = key.find('_', cut + 1);
        // For "slot_12_x" the first "_" is at 4 and the second at 7, so two characters from
        // position 5 are taken: "12". Without a second "_" the rest of the key is the number.
        const std::string_view number =
            std::string_view(key).substr(cut + 1, end == std::string::npos ? std::string::npos : end - cut - 1);
        // A bare "slot_" is skipped, unlike a key such as "slot_a", which rejects the whole answer
        // below.
        if (number.empty()) {
            continue;
        }
        const std::optional<int> slot = WholeNumber(number);
        if (!slot) {
            // A trip with an unreadable slot is no trip to show: the answer
            // is left unapplied and the previous trip stays.
            engine::Log::Warning("ship orders: the key ", key, " names no slot; the answer is not applied");
            readable = false;
            orders.clear();
            return;
        }
        orders.emplace_back(*slot, value);
        full = full || orders.back().isCompleted;
    }
    // One completed order is enough to mark the ship as full. This is reached after the loop, so a
    // rejected answer leaves the ship's look alone.
    if (full) {
        if (ShipBehaviour* ship = ShipBehaviour::Current()) {
            ship->isFull(true);
        }
    }
}

void ShipOrdersBehaviour::Info::UpdateParams(const engine::JSONNode& section) {
    if (!section.IsObject()) {
        return;
    }
    // A key missing from the section keeps the value already held, whereas the unlock part below
    // is rebuilt from its defaults each time.
    if (section.HasKey("speed_up")) {
        speed_up = section["speed_up"].AsInt();
    }
    if (section.HasKey("help_limit")) {
        help_limit = section["help_limit"].AsInt();
    }
    unlock = UnlockUIBehaviour::Info{};
    unlock.UpdateFromJson(section["unlock"]);
    hasUnlock = section["unlock"].IsObject();
}

// --- class-level --------------------------------------------------------------------------

long long ShipOrdersBehaviour::arrivesTS() {
    // Casting an infinite or NaN time to an integer is undefined, so such a time becomes 0.
    if (!std::isfinite(state.arrivesTs)) {
        return 0;
    }
    // Cuts the fraction, 1500.9 to 1500. Notices carry this whole number and ApplyFriendHelp
    // compares against it, so both sides must go through this function.
    return static_cast<long long>(std::trunc(state.arrivesTs));
}

void ShipOrdersBehaviour::InitStaticParams(const engine::JSONNode& config) {
    state.info.UpdateParams(config["outmap_ship_orders"]);
}

std::optional<UnlockUIBehaviour::Info> ShipOrdersBehaviour::UnlockRequirement() {
    // No value means the settings held no unlock object, which differs from an unlock entry left
    // at its defaults.
    if (!state.info.hasUnlock) {
        return std::nullopt;
    }
    return state.info.unlock;
}

ShipOrdersBehaviour* ShipOrdersBehaviour::Current() {
    MapObjectsManager* manager = MapObjectsManager::Singleton();
    return manager != nullptr ? manager->shipOrdersBehaviour.Get() : nullptr;
}

void ShipOrdersBehaviour::Load() {
    WWWManager::Singleton().LoadShipOrders([](const engine::JSONNode& answer) { LoadDataHandler(answer); });
}

namespace {

void ShowStage(bool unlocked) {
    if (ShipOrdersBehaviour* pier = ShipOrdersBehaviour::Current()) {
        if (BaseMapObjectBehaviour* base = pier->baseMapObjectBehaviour.Get()) {
            base->stage(unlocked ? 1 : 0);
        }
    }
}

}  // namespace

void ShipOrdersBehaviour::isUnlocked(bool value) {
    state.isUnlocked = value;
    if (value) {
        // Remembers that the farm is still opening, so OnUpdateData puts the ship in place with
        // the first trip. EndStartWait clears it when no usable trip comes.
        state.isWaitResponseAfterChangeFarm = Loading();
        if (!Visiting()) {
            // After an adventure the trip already held is shown again through CheckState, which
            // loads if that trip is over. Otherwise a load is started. On a visited farm neither
            // happens here.
            if (MainManager::isLoadAfterAdventure) {
                CheckState();
            } else {
                state.waitingServer = true;
                Load();
            }
        }
    } else {
        // Dropping the subscription stops the tick, so a locked pier does not count down.
        state.perSecond = {};
        if (ShipBehaviour* ship = ShipBehaviour::Current()) {
            ship->ShipAnimate(false, false);
        }
        state.isDataInited = false;
    }
    ShowStage(value);
}

// Changes the flag and the look alone; unlike isUnlocked(true) it requests no trip and touches no
// waiting flag.
void ShipOrdersBehaviour::ShowUnlocked() {
    state.isUnlocked = true;
    ShowStage(true);
}

void ShipOrdersBehaviour::LoadDataHandler(const engine::JSONNode& answer) {
    state.waitingServer = false;
    const bool visiting = Visiting();
    const engine::JSONNode source = answer[visiting ? "FriendProfile" : "profile"];
    const engine::JSONNode uid = answer["UserData"]["uid"];
    const std::string owner = visiting ? VisitedUid() : WWWRequestManager::myUID;
    // Ignores an answer that lacks a departure time or names another player. The farm may have
    // changed between request and answer, so the owner is worked out now, when the answer arrives.
    // An answer without a uid is accepted.
    const bool ignored = !answer.IsObject() || !source.IsObject() || !source.HasKey("boat_order_timer") ||
                         (uid.Exists() && uid.Value() != owner);
    if (ignored) {
        engine::Log::Warning("ship orders: an answer without this farm's trip is ignored");
        // The previous trip stays.
        EndStartWait();
        return;
    }
    // A trip that has not yet left is applied as it is, and so is a friend's trip whatever its
    // times. A finished trip of the player's own is not shown; the server is asked to move on to
    // the next one instead.
    if (visiting || source["boat_order_timer"].AsDouble() >= Now()) {
        UpdateDataHandler(answer);
        return;
    }
    state.waitingServer = true;
    WWWManager::Singleton().Update_ShipOrders([](const engine::JSONNode& next) { UpdateDataHandler(next); }, false,
                                              false);
}

void ShipOrdersBehaviour::UpdateDataHandler(const engine::JSONNode& answer) {
    state.waitingServer = false;
    if (!answer.IsObject()) {
        EndStartWait();
        return;
    }
    const Data trip(answer);
    // The previous trip stays in place, but the farm's start must still be released from its wait.
    if (!trip.readable) {
        EndStartWait();
        return;
    }
    // The trip is stored before OnUpdateData, which works from the stored times.
    data(trip);
    state.isFromUnlocked = false;
    state.isDataInited = true;
    OnUpdateData();
}

void ShipOrdersBehaviour::data(const Data& value) {
    if (!value.readable) {
        return;
    }
    state.arrivesTs = value.arrives_ts;
    state.leavesTs = value.leaves_ts;
    // Other code reads the countdowns, so they are refreshed as soon as the times change.
    UpdateTimers();
    state.xp = value.xp;
    state.price = value.price;
    state.helps = 0;
    // The old orders are kept aside until the new map is complete, because one flag has to be
    // carried over from them.
    std::optional<std::map<int, Order>> previous = std::move(state.orders);
    std::map<int, Order> next;
    for (const Order& order : value.orders) {
        // emplace keeps the first order of a slot. With "slot_1" and "slot_1_x" both reading as
        // slot 1, the second is dropped and does not add to the help count.
        const auto [it, added] = next.emplace(order.order_id, order);
        if (added && order.isNeedHelp) {
            ++state.helps;
        }
    }
    // The Order constructor does not read isOnHelpThanks from the answer, so a reload would lose
    // it. It is copied from the old order of the same slot as long as the help request and the
    // helper are unchanged; a new helper starts without it.
    if (previous) {
        for (auto& [slot, order] : next) {
            const auto old = previous->find(slot);
            if (old != previous->end() && old->second.isNeedHelp == order.isNeedHelp &&
                old->second.helper_uid == order.helper_uid && old->second.isOnHelpThanks && !order.isOnHelpThanks) {
                order.isOnHelpThanks = true;
            }
        }
    }
    state.orders = std::move(next);
    if (ShipBehaviour* ship = ShipBehaviour::Current()) {
        const double now = Now();
        // The ship is docked from its arrival up to, but not including, its departure. With
        // arrival at 100 and departure at 200 it is in at 100 and 199, and out at 200.
        ship->ShipAnimate(state.arrivesTs <= now && now < state.leavesTs, false);
    }
}

void ShipOrdersBehaviour::SubscribeTick() {
    TimeManager* clock = TimeManager::Singleton();
    if (clock == nullptr) {
        return;
    }
    // Assigning replaces the subscription held before, so repeated trips do not pile up ticks.
    state.perSecond = clock->UpdatePerSecondAction.Subscribe([] { PerSecondUpdate(); });
}

void ShipOrdersBehaviour::OnUpdateData() {
    const double now = Now();
    // While the farm is opening, a trip that lies wholly in the past starts no tick. In the other
    // cases the update runs first and the subscription follows, because PerSecondUpdate can drop
    // the tick itself.
    if (!(state.isWaitResponseAfterChangeFarm && state.leavesTs < now && state.arrivesTs < now)) {
        PerSecondUpdate();
        SubscribeTick();
    }
    // The request to show the next order is cleared once served, so the away window opens one time
    // for it. FixTimers runs after Show to give the open window current figures.
    if (ShipOrdersArrivedUIBehaviour::needToShowNextOrder()) {
        UIManager* ui = UIManager::Singleton();
        if (ui != nullptr && ui->shipOrdersAwayUI) {
            ui->Show(ui->shipOrdersAwayUI->gameObject().name());
        }
        ShipOrdersAwayUIBehaviour::FixTimers();
        ShipOrdersArrivedUIBehaviour::needToShowNextOrder(false);
    }
    // On a farm that has just opened, the ship is put in its place for this first trip; later
    // trips skip this step.
    if (state.isWaitResponseAfterChangeFarm) {
        if (ShipBehaviour* ship = ShipBehaviour::Current()) {
            ship->PutInPlace();
        }
        state.isWaitResponseAfterChangeFarm = false;
    }
}

// Shows the trip already in memory without waiting for the server, then loads a new one if its
// departure has passed.
void ShipOrdersBehaviour::CheckState() {
    if (ShipBehaviour* ship = ShipBehaviour::Current()) {
        const double now = Now();
        ship->ShipAnimate(state.arrivesTs <= now && now < state.leavesTs, false);
    }
    state.isFromUnlocked = false;
    state.isDataInited = true;
    OnUpdateData();
    if (Now() > state.leavesTs) {
        state.waitingServer = true;
        Load();
    }
}

void ShipOrdersBehaviour::EndStartWait() {
    // The farm's start waits for the first trip and must not wait for one
    // that will not come. Anywhere else a pier stays without trip data until
    // one is applied.
    // The wait for the farm's first answer is over too: the trip that comes
    // later (a tap, a re-synchronisation) is applied like any other, with its
    // tick and its sailing, not placed as if the farm were still opening.
    if (state.isWaitResponseAfterChangeFarm) {
        state.isDataInited = true;
        state.isWaitResponseAfterChangeFarm = false;
    }
}

// Waits out the request under way, then raises the flag again before loading, as other loads do.
engine::Routine ShipOrdersBehaviour::LoadWhenAnswered() {
    co_await engine::WaitUntil([] { return !state.waitingServer; });
    state.waitingServer = true;
    Load();
}

void ShipOrdersBehaviour::ForceUpdateData() {
    // The send's own requests are answered first; then the next trip.
    if (state.waitingServer) {
        // A routine needs a live component to run on: the pier if there is one, otherwise the
        // ship. With neither, the load below is sent without waiting.
        if (ShipOrdersBehaviour* pier = Current()) {
            pier->StartRoutine(LoadWhenAnswered());
            return;
        }
        if (ShipBehaviour* ship = ShipBehaviour::Current()) {
            ship->StartRoutine(LoadWhenAnswered());
            return;
        }
    }
    state.waitingServer = true;
    Load();
}

void ShipOrdersBehaviour::UpdateTimers() {
    const double now = Now();
    // Clamped at zero, so a countdown that has run out equals 0 exactly and the tests for 0
    // elsewhere hold. With departure at 200 and the time at 250, the result is 0, not -50.
    state.leftTimeUnitilLeave = std::max(state.leavesTs - now, 0.0);
    state.leftTimeUnitilArrive = std::max(state.arrivesTs - now, 0.0);
}

// True when both countdowns have run out, meaning the stored trip is over. It is more than a
// question: on the player's own farm it also requests the next trip, unless an answer is already
// awaited. It reads stored countdowns, so UpdateTimers must have run before.
bool ShipOrdersBehaviour::IsMidUpdate() {
    const bool stale = state.leftTimeUnitilLeave == 0 && state.leftTimeUnitilArrive == 0;
    if (stale && !Visiting() && !state.waitingServer) {
        state.waitingServer = true;
        Load();
    }
    return stale;
}

void ShipOrdersBehaviour::PerSecondUpdate() {
    UpdateTimers();
    ShipBehaviour* ship = ShipBehaviour::Current();
    // A sailing ship or a locked pier keeps its last leftTime; the raw countdowns above are
    // refreshed all the same.
    if ((ship != nullptr && ship->GetState() == ShipBehaviour::ShipState::Transit) || !state.isUnlocked) {
        return;
    }
    const bool docked = ship != nullptr && ship->hasArrived();
    // A docked ship counts down to its departure, one that is away to its arrival.
    state.leftTime = docked ? state.leftTimeUnitilLeave : state.leftTimeUnitilArrive;
    // IsMidUpdate is reached when the current countdown is 0, and ends the tick if the other is 0
    // too. Past this line one phase has ended and the other has not. With arrival at 100 and
    // departure at 200, an away ship at time 100 has 0 left to arrive and 100 to leave, so it
    // sails in.
    if (state.leftTime != 0 || IsMidUpdate() || state.waitingServer) {
        return;
    }
    if (ship != nullptr) {
        ship->ShipAnimate(!docked, false);
    }
    // The tick rests until the requested answer is applied, when OnUpdateData subscribes again.
    state.perSecond = {};
    if (!Visiting() && !state.waitingServer) {
        state.waitingServer = true;
        Load();
    }
}

// --- the player's actions ------------------------------------------------------------------

void ShipOrdersBehaviour::CompleterOrder(int slot, bool bought) {
    if (!state.orders) {
        return;
    }
    const auto it = state.orders->find(slot);
    // A completed order is left alone, so a repeated call cannot take the goods or pay the reward
    // twice.
    if (it == state.orders->end() || it->second.isCompleted) {
        return;
    }
    Order& order = it->second;
    // The request has no handler here: goods, experience and coins are changed locally straight
    // away.
    WWWManager::Singleton().Complete_ShipOrders(slot, bought);
    ProfileManager::TakeItems(order.items);
    ProfileManager::SetXp(ProfileManager::xp() + order.xp);
    ProfileManager::AddItems(order.price);
    order.isCompleted = true;
    // The help bubble and the social mark depend on the orders, so they are refreshed after the
    // order is marked complete.
    UpdateShield();
    SocialUIBehaviour::UpdateMark();
    if (ShipBehaviour* ship = ShipBehaviour::Current()) {
        ship->isFull(true);
    }
}

void ShipOrdersBehaviour::AskHelp(int slot) {
    if (!state.orders) {
        return;
    }
    const auto it = state.orders->find(slot);
    // Asking twice for one slot sends nothing and does not count twice in helps.
    if (it == state.orders->end() || it->second.isNeedHelp) {
        return;
    }
    WWWManager::Singleton().Help_ShipOrders(slot);
    it->second.isNeedHelp = true;
    ++state.helps;
}

void ShipOrdersBehaviour::SendShip() {
    if (!state.orders) {
        return;
    }
    std::vector<std::string> thanks;
    bool allFilled = true;
    for (const auto& [slot, order] : *state.orders) {
        // Gathers the slots whose helper has not been thanked, leaving out those already marked
        // with isOnHelpThanks.
        if (order.isHelped() && !order.isHelpThanks && !order.isOnHelpThanks) {
            thanks.push_back(SlotId(slot));
        }
        allFilled = allFilled && order.isCompleted;
    }
    WWWManager& www = WWWManager::Singleton();
    const auto handler = [](const engine::JSONNode& answer) {
        SendShipHandler(answer.IsObject() ? std::optional<engine::JSONNode>(answer) : std::nullopt);
    };
    // A fully filled ship is started, with the thanks in the same request. A partly filled one
    // sends just the thanks, and with none to send goes on to the handler without a request.
    if (allFilled) {
        www.Start_ShipOrders(handler, thanks);
    } else if (thanks.empty()) {
        SendShipHandler(std::nullopt);
    } else {
        www.Thank_ShipOrders(handler, thanks);
    }
}

void ShipOrdersBehaviour::SendShipHandler(const std::optional<engine::JSONNode>& answer) {
    // Stays raised until OnGetNewOrders, so neither the tick nor a notice starts a load in
    // between.
    state.waitingServer = true;
    // Tested again from the stored orders, because an answer may arrive after they have changed.
    // With no orders at all nothing counts as filled and there is no bonus.
    bool allFilled = state.orders.has_value();
    if (state.orders) {
        for (const auto& [slot, order] : *state.orders) {
            allFilled = allFilled && order.isCompleted;
        }
    }
    std::vector<MainManager::Item> drops;
    int bonusXp = 0;
    const auto onNext = [](const engine::JSONNode& next) { OnGetNewOrders(next); };
    if (allFilled) {
        WWWManager::Singleton().Update_ShipOrders(onNext, false, false);
        bonusXp = state.xp;
        if (answer) {
            const engine::JSONNode dropNode = (*answer)["Drop"];
            for (std::size_t i = 0; dropNode.IsArray() && i < dropNode.Count(); ++i) {
                const engine::JSONNode entry = dropNode[i];
                const std::string material = MainManager::Item::ToClientNameId(entry["material"].Value());
                const int count = entry["count"].AsInt();
                // Entries of the same material are merged, so counts of 2 and 3 appear as one drop
                // of 5. A first entry with a count of 0 or less adds no drop.
                const auto same = std::find_if(drops.begin(), drops.end(),
                                               [&material](const MainManager::Item& item) { return item.name_id == material; });
                if (same != drops.end()) {
                    same->SetAmount(same->amount() + count);
                } else if (count > 0) {
                    drops.emplace_back(material, count);
                }
            }
            MainManager::Item tokens("pet_token", 0);
            // Takes the token item from the trip's price and replaces its amount with the one in
            // the answer, so the answer decides how many are shown.
            if (state.price && !state.price->empty()) {
                tokens = state.price->front();
            }
            tokens.SetAmount((*answer)["bonus_tokens"].AsInt());
            drops.push_back(tokens);
        }
    } else {
        // The last flag is true for a ship sent off unfilled and false for a filled one. Such a
        // ship goes without drops or bonus experience.
        WWWManager::Singleton().Update_ShipOrders(onNext, false, true);
    }
    if (ShipBehaviour* ship = ShipBehaviour::Current()) {
        ship->ShipAnimate(false, true);
        ship->OnGetBonus(drops, bonusXp);
    }
    ShipOrdersArrivedUIBehaviour::SendShipHandler();
}

void ShipOrdersBehaviour::OnGetNewOrders(const engine::JSONNode& /*answer*/) {
    state.waitingServer = false;
    // The answer itself is not read. Setting the departure to now brings that countdown to zero,
    // so once the ship is no longer in transit the tick finds the old trip over and loads the new
    // one. The flag is lowered first, since IsMidUpdate would not load while it is raised.
    state.leavesTs = Now();
    PerSecondUpdate();
}

void ShipOrdersBehaviour::SpeedUpShip() {
    state.waitingServer = true;
    WWWManager::Singleton().Update_ShipOrders([](const engine::JSONNode& answer) { SpeedUpShipHandler(answer); },
                                              true, false);
}

void ShipOrdersBehaviour::SpeedUpShipHandler(const engine::JSONNode& /*answer*/) {
    state.waitingServer = false;
    const double now = Now();
    // Moves the departure forward by the time skipped, so the stay in port keeps its length. With
    // arrival at 1000, departure at 1600 and the time at 400, departure becomes 1000 and arrival
    // 400, still 600 apart. The departure must be changed first, as it needs the old arrival time.
    state.leavesTs = state.leavesTs - (state.arrivesTs - now);
    state.arrivesTs = now;
    UpdateTimers();
    if (ShipBehaviour* ship = ShipBehaviour::Current()) {
        ship->ShipAnimate(true, false);
    }
}

// True as soon as one order is complete. SendShip makes its own test that all of them are.
bool ShipOrdersBehaviour::IsShipFull() {
    if (!state.orders) {
        return false;
    }
    return std::any_of(state.orders->begin(), state.orders->end(),
                       [](const auto& entry) { return entry.second.isCompleted; });
}

// --- co-op notices --------------------------------------------------------------------------

void ShipOrdersBehaviour::SendHelpAskedNotice(int slot) {
    // The name used when there is no pier object to ask for its own.
    std::string nameId = "outmap_ship_orders";
    if (ShipOrdersBehaviour* pier = Current()) {
        if (BaseMapObjectBehaviour* base = pier->baseMapObjectBehaviour.Get()) {
            nameId = base->name_id();
        }
    }
    // The arrival time tells which trip the slot belongs to, since slot numbers come back on later
    // trips.
    SendNotice("help_order_ship", {nameId, std::to_string(arrivesTS()), std::to_string(slot)});
}

void ShipOrdersBehaviour::SendHelpedNotice(int slot) {
    // Helper, owner, trip and slot, the same order in which ApplyFriendHelp takes them after the
    // author.
    SendNotice("friend_help_to_ship",
               {WWWRequestManager::myUID, VisitedUid(), std::to_string(arrivesTS()), std::to_string(slot)});
}

void ShipOrdersBehaviour::SendOwnerFilledNotice(int slot) {
    SendNotice("own_help_to_ship", {WWWRequestManager::myUID, std::to_string(arrivesTS()), std::to_string(slot)});
}

bool ShipOrdersBehaviour::ApplyFriendHelp(const std::string& author, const std::string& helper,
                                          const std::string& owner, const std::string& tripTs,
                                          const std::string& slotText) {
    // A notice counts only as its helper's own word about this player's
    // current trip; a locked pier stays locked whatever a notice says.
    if (helper.empty() || author != helper || WWWRequestManager::myUID.empty() || owner != WWWRequestManager::myUID ||
        Visiting() || !state.isUnlocked || !state.orders) {
        return false;
    }
    const std::optional<long long> trip = WholeLong(tripTs);
    const std::optional<int> slot = WholeNumber(slotText);
    // A notice about an earlier trip carries another arrival time and is refused, so it cannot
    // fill the same slot of the current one.
    if (!trip || *trip != arrivesTS() || !slot) {
        return false;
    }
    const auto it = state.orders->find(*slot);
    if (it == state.orders->end()) {
        return false;
    }
    if (it->second.isCompleted && it->second.helper_uid == helper) {
        // Told twice (held and live): nothing new.
        return true;
    }
    it->second.helper_uid = helper;
    it->second.isCompleted = true;
    if (ShipBehaviour* ship = ShipBehaviour::Current()) {
        ship->isFull(true);
    }
    // The change is shown at once; the load below then fetches the server's own account of the
    // trip, unless an answer is already on its way.
    RedrawArrivedWindow();
    if (!state.waitingServer) {
        state.waitingServer = true;
        Load();
    }
    return true;
}

// --- the help bubble ------------------------------------------------------------------------

void ShipOrdersBehaviour::UpdateShield() {
    const MainManager* main = Main();
    const bool helpable = main != nullptr && (main->visiting == MainManager::Visiting::Coop ||
                                              main->visiting == MainManager::Visiting::Friend);
    const ShipBehaviour* ship = ShipBehaviour::Current();
    bool requested = false;
    // The bubble shows on a friend's or co-op member's farm while the ship is docked and at least
    // one order has asked for help, has no helper and is not complete. On the player's own farm it
    // is removed.
    if (helpable && ship != nullptr && ship->hasArrived() && state.orders) {
        requested = std::any_of(state.orders->begin(), state.orders->end(), [](const auto& entry) {
            return entry.second.isNeedHelp && !entry.second.isHelped() && !entry.second.isCompleted;
        });
    }
    state.isHelpRequested = requested;
    if (ShipOrdersBehaviour* pier = Current()) {
        requested ? pier->CreateShield() : pier->RemoveShield();
    }
}

void ShipOrdersBehaviour::CreateShield() {
    // UpdateShield runs repeatedly, so an existing bubble is kept instead of stacking another on
    // it.
    if (shield) {
        return;
    }
    engine::GameObject* bubble = engine::GameObject::Create("HelpShield");
    bubble->SetParent(&gameObject());
    engine::Transform::Of(*bubble)->SetLocalPosition({0.f, 3.f, 0.f});
    auto* sprite = bubble->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(MainManagerSprites::LoadSpriteOutmap(shieldSpriteName, true));
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get()) {
        if (engine::SpriteRenderer* own = base->spriteRenderer.Get()) {
            // Uses the pier's own sorting layer, one step higher, so the bubble is drawn in front
            // of the pier.
            sprite->SetSortingLayerName(own->sortingLayerName());
            sprite->SetSortingOrder(own->sortingOrder() + 1);
        }
    }
    shield = bubble;
}

void ShipOrdersBehaviour::RemoveShield() {
    if (engine::GameObject* bubble = shield.Get()) {
        engine::Object::Destroy(bubble);
    }
    shield = nullptr;
}

void ShipOrdersBehaviour::InitializeContent() {
    BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get();
    if (base == nullptr) {
        return;
    }
    base->InitializeContent();
    // The content can be set up again while an earlier wait is running; that wait is stopped so
    // that one routine is left.
    if (m_StageWait.IsValid()) {
        StopRoutine(m_StageWait);
    }
    m_StageWait = StartRoutine(ReapplyStageWhenAnimated());
}

engine::Routine ShipOrdersBehaviour::ReapplyStageWhenAnimated() {
    const auto animated = [this] {
        const BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get();
        if (base == nullptr) {
            return false;
        }
        const engine::SkeletonAnimation* skeleton = base->skeletonAnimation.Get();
        return base->bakedSpineAnimation.Get() != nullptr ||
               (skeleton != nullptr && skeleton->skeletonDataAsset() != nullptr);
    };
    // A look without an animation (a still picture) has its stage already;
    // the wait ends with the content's set-up.
    co_await engine::WaitUntil([this, animated] {
        const BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get();
        return base == nullptr || animated() || base->isAnimationsInited;
    });
    // Clears the handle of the finished wait, so that a later InitializeContent does not try to
    // stop it.
    m_StageWait = {};
    // The base object is fetched again because it may have gone during the wait, which also ends
    // when it is null.
    if (BaseMapObjectBehaviour* base = baseMapObjectBehaviour.Get(); base != nullptr && animated()) {
        // Sets the stage to the value it already has, so that it is applied again now that the
        // animation is there to take it.
        base->stage(base->stage());
    }
}

void ShipOrdersBehaviour::ResetMaResetMapObjectState() { ShipBehaviour::ResetMapObjectState(); }
