/*
 * Settles a visitor's offer on the local copy. Accepting and buying share one routine that finds
 * the offer, takes the goods from the storage and then pays out coins and experience. Its refusals
 * all come before the first change, so a refused offer leaves storage and wallet as they were.
 */
#include "src/net/local/NeighborsController.h"

#include "engine/core/Log.h"
#include "src/net/local/LocalHelpers.h"
#include "src/net/local/LocalServer.h"

namespace {

using Params = std::map<std::string, std::string>;

engine::JSONNode Accept(const Params& params, bool bought) {
    const auto id = params.find("offer_id");
    if (id == params.end()) {
        return engine::JSONNode::Object();
    }
    LocalServer::init();
    const NeighborsOrder* found = LocalServer::player->neighbors.Find(id->second);
    if (!found) {
        engine::Log::Info("NeighborsController: an offer ", id->second, " the local copy does not hold");
        return engine::JSONNode::Object();
    }
    const NeighborsOrder offer = *found;
    LocalPlayerInventory& inventory = *LocalServer::inventory;
    const int have = inventory.getCount(offer.sname);
    if (!bought && have < offer.amount) {
        // Not held: the visitor is not paid for goods it never got.
        engine::Log::Info("NeighborsController: an offer ", id->second, " without the goods held");
        return engine::JSONNode::Object();
    }
    if (bought && have < offer.amount) {
        // With 2 of 5 held and an instant price of 3, the 3 missing units cost 9 rubies, and the 2
        // held leave the storage.
        LocalServer::changePlayerRubies(-LocalServer::getInstantPrice(offer.sname) * (offer.amount - have));
        if (have > 0) {
            inventory.change(offer.sname, -have);
        }
    } else if (offer.amount > 0) {
        // Reached only when the storage covers the whole amount, for a plain accept and a bought
        // one alike.
        inventory.change(offer.sname, -offer.amount);
    }
    LocalServer::changePlayerCoins(offer.offer_cost);
    LocalServer::changePlayerXP(offer.offer_exp);
    return LocalHelpers::Handled();
}

}  // namespace

engine::JSONNode NeighborsController::acceptOffer(const Params& params) { return Accept(params, false); }

engine::JSONNode NeighborsController::buyAndAccept(const Params& params) { return Accept(params, true); }

engine::JSONNode NeighborsController::discardOffer(const Params& /*params*/) {
    return LocalHelpers::Handled();
}
