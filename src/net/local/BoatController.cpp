/*
 * Answers the ship's orders from the local player and storage. Both kinds of slot delivery run
 * through Deliver, which makes its checks before it takes anything and then writes the completed
 * slot back to the profile. Sending the ship pays out the stored next bonus and the bonus entry's
 * experience. The three friend requests change no state and return just the handled answer.
 */
#include "src/net/local/BoatController.h"

#include <utility>

#include "engine/core/Log.h"
#include "src/net/local/LocalHelpers.h"
#include "src/net/local/LocalServer.h"
#include "src/services/JSONUtilities.h"

namespace {

using Params = std::map<std::string, std::string>;

// Delivers the named slot, buying the missing goods when `bought`.
engine::JSONNode Deliver(const Params& params, bool bought) {
    const auto slot = params.find("slot_id");
    if (slot == params.end()) {
        return engine::JSONNode::Object();
    }
    LocalServer::init();
    // The bonus entry sits in boat_order beside the slots, under the key "bonus", so it is kept
    // out here and cannot be delivered as goods.
    const BoatOrderItem* held = slot->second == "bonus" ? nullptr : LocalServer::player->boat_order.Find(slot->second);
    if (!held) {
        engine::Log::Info("BoatController: a delivery of ", slot->second, ", a slot the local copy does not hold");
        return engine::JSONNode::Object();
    }
    // Work goes on in a copy, which is written back by Set only after the goods are taken.
    BoatOrderItem item = *held;
    LocalPlayerInventory& inventory = *LocalServer::inventory;
    const int have = inventory.getCount(item.sname);
    // Buying lifts only the stock test; a completed slot is refused either way, so a repeated
    // request neither charges nor takes goods again.
    if (item.complete != 0 || (!bought && have < item.amount)) {
        // Delivered already, or not held: nothing is taken and the slot stays as it is.
        engine::Log::Info("BoatController: a delivery of ", slot->second, " the local copy cannot make");
        return engine::JSONNode::Object();
    }
    // Only the shortfall is paid for, and what is held is used up: for 10 wanted, 4 held and a
    // price of 3, it costs 18 rubies and the 4 are taken. With enough in stock a bought delivery
    // costs no rubies.
    if (bought && have < item.amount) {
        LocalServer::changePlayerRubies(-LocalServer::getInstantPrice(item.sname) * (item.amount - have));
        if (have > 0) {
            inventory.change(item.sname, -have);
        }
    } else if (item.amount > 0) {
        inventory.change(item.sname, -item.amount);
    }
    item.completeSubOrder();
    LocalServer::player->boat_order.Set(slot->second, std::move(item));
    return LocalHelpers::Handled();
}

}  // namespace

engine::JSONNode BoatController::completesub(const Params& params) { return Deliver(params, false); }

engine::JSONNode BoatController::buy_and_completesub(const Params& params) { return Deliver(params, true); }

engine::JSONNode BoatController::completesubfriend(const Params& /*params*/) {
    return LocalHelpers::Handled();
}

engine::JSONNode BoatController::sendthanks(const Params& /*params*/) {
    return LocalHelpers::Handled();
}

engine::JSONNode BoatController::needfriendhelp(const Params& /*params*/) {
    return LocalHelpers::Handled();
}

engine::JSONNode BoatController::completefull(const Params& /*params*/) {
    LocalServer::init();
    LocalPlayerProfile& player = *LocalServer::player;
    const BoatOrderNextBonus next = player.boat_order_next_bonus;
    engine::JSONNode drop = engine::JSONNode::Object();
    for (const BoatOrderNextBonusLures& lure : next.lures) {
        if (lure.sname.empty() || lure.count <= 0) {
            continue;
        }
        LocalServer::inventory->change(lure.sname, lure.count);
        // The count already in the drop is read back first, so a lure listed twice, with 2 and 3,
        // is reported as 5.
        drop.Add(lure.sname, JSONUtilities::GetIntFromJson(drop, lure.sname, 0) + lure.count);
    }
    LocalServer::changePlayerPetTokens(next.pet_tokens);
    // Without a bonus entry no experience is given, but the lures and pet tokens are still paid.
    if (const BoatOrderItem* bonus = player.boat_order.Find("bonus")) {
        LocalServer::changePlayerXP(bonus->xp);
    }
    engine::JSONNode answer = LocalHelpers::Handled();
    answer.Add("Drop", drop);
    answer.Add("bonus_tokens", next.pet_tokens);
    return answer;
}
