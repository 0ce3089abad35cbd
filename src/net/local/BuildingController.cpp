/*
 * Runs production buildings on the local copy: recipes are queued, finished or collected, and the
 * storage, profile and map change with them. A handler checks its required fields, takes the
 * building through Building, changes that copy and stores it with changeItem. A queue slot holds a
 * recipe name and the time its run ends, and a ts of 0 marks it free. Finished products reach the
 * storage through CreditRun, whether they are collected in the normal way or by a speedup.
 */
#include "src/net/local/BuildingController.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "src/net/local/LocalServer.h"
#include "src/net/local/ShopController.h"

namespace {

using Params = LocalServerController::Params;

// The building the request names, logged when the local map lacks it.
std::optional<LocalPlayerMapItem> Building(const Params& params) {
    LocalServer::init();
    // at() throws on a missing key, so callers run requireFields for "building_id" before they
    // come here.
    const std::string& id = params.at("building_id");
    // The caller gets its own copy of the item, so a change to it must be handed to changeItem to
    // be kept.
    std::optional<LocalPlayerMapItem> building = LocalServer::map->Item(id);
    if (!building) {
        engine::Log::Error("BUILDING " + id + " not found");
    }
    return building;
}

// A drop only tells the client what was given; the storage itself is changed separately by the
// caller.
engine::JSONNode MaterialDrop(const std::string& sname, int count) {
    engine::JSONNode drop = engine::JSONNode::Object();
    drop.Add("material", sname);
    drop.Add("count", count);
    return drop;
}

// Experience is marked by a "type" key where a product has "material".
engine::JSONNode ExperienceDrop(int experience) {
    engine::JSONNode drop = engine::JSONNode::Object();
    drop.Add("type", "drop_1");
    drop.Add("count", experience);
    return drop;
}

// The products and experience of a finished run go to the storage and the profile.
void CreditRun(const LocalRecipe& recipe) {
    LocalServer::inventory->change(recipe.sname, recipe.product_count);
    LocalServer::changePlayerXP(recipe.exp_reward);
}

// Products collected while the balloon seller's task pack runs count as its deliveries.
void CountBalloonTaskDelivery(const Params& params, const LocalRecipe& recipe) {
    // The presence of "bs_event" is enough, its value is not read. Progress grows by products, not
    // runs: a recipe that yields 3 adds 3.
    if (params.contains("bs_event") && LocalServer::player->balloon_seller_task_event) {
        LocalServer::player->balloon_seller_task_event->ChangeTaskProgress(recipe.sname, recipe.product_count);
    }
}

}  // namespace

engine::JSONNode BuildingController::addToQueue(const Params& urlParams) {
    if (!requireFields({"recipe_sname", "building_id"}, urlParams)) {
        return engine::JSONNode::Object();
    }
    std::optional<LocalPlayerMapItem> building = Building(urlParams);
    if (!building) {
        return engine::JSONNode::Object();
    }
    const LocalRecipe recipe = LocalServer::recipes->getRecipe(urlParams.at("recipe_sname"));
    const int now = LocalServer::getCurrentTimestamp();
    // Runs of one building follow each other: the new one starts when the
    // last one still running ends, or now.
    int latest = now;
    // With now at 1000, one run ending at 1060 and a recipe time of 30, the new run ends at 1090.
    // Free slots and runs already over lie below now and do not delay it.
    for (const auto& [key, slot] : building->queue) {
        latest = std::max(latest, slot.ts);
    }
    RecipeQueueItem* free = nullptr;
    // The first slot with ts 0 is taken. A finished run still waiting to be collected has its old
    // end time in ts, so its slot is not free.
    for (const auto& [key, slot] : building->queue) {
        if (slot.ts == 0) {
            // The loop gives read-only access, so the slot to write to is fetched again by its
            // key.
            free = building->queue.Find(key);
            break;
        }
    }
    // A full queue is turned away before any event is raised and before ingredients or rubies are
    // taken.
    if (free == nullptr) {
        engine::Log::Error("ERROR No space in the queue");
        return engine::JSONNode::Object();
    }
    free->setSname(recipe.sname);
    free->setTs(latest + recipe.time);
    LocalServer::map->changeItem(building->id, *building);

    // Production is counted when the run is queued, not when it is collected: once under the
    // recipe's name and once under the building's, both by the product count.
    LocalServer::addEvent(recipe.sname, "produce", recipe.product_count);
    LocalServer::addEvent(building->sname, "produce", recipe.product_count);
    // A recipe without an ingredient list costs nothing to start.
    if (recipe.recipe) {
        for (const ShopItemDropResourceNameCount& ingredient : *recipe.recipe) {
            // With 5 needed, 2 held and a price of 4, the 3 missing cost 12 rubies, are added to
            // the storage, and then all 5 are taken, which leaves 0.
            const int missing = ingredient.count - LocalServer::inventory->getCount(ingredient.name);
            if (missing > 0) {
                // What is missing is bought outright first, as the window offered.
                LocalServer::changePlayerRubies(-(LocalServer::getInstantPrice(ingredient.name) * missing));
                LocalServer::inventory->change(ingredient.name, missing);
            }
            LocalServer::inventory->change(ingredient.name, -ingredient.count);
        }
    }
    engine::JSONNode answer = engine::JSONNode::Object();
    answer.Add("status", true);
    return answer;
}

engine::JSONNode BuildingController::collect(const Params& urlParams) {
    if (!requireFields({"building_id"}, urlParams)) {
        return engine::JSONNode::Object();
    }
    std::optional<LocalPlayerMapItem> building = Building(urlParams);
    if (!building) {
        return engine::JSONNode::Object();
    }
    const int now = LocalServer::getCurrentTimestamp();
    engine::JSONNode drops = engine::JSONNode::Array();
    bool changed = false;
    for (const auto& [key, held] : building->queue) {
        // Free slots have ts 0, and a run counts as finished only once its end time has passed:
        // one ending at exactly now waits for the next second.
        if (held.ts < 1 || held.ts >= now) {
            continue;
        }
        const LocalRecipe recipe = LocalServer::recipes->getRecipe(held.sname);
        CreditRun(recipe);
        CountBalloonTaskDelivery(urlParams, recipe);
        drops.Add(ExperienceDrop(recipe.exp_reward));
        drops.Add(MaterialDrop(recipe.sname, recipe.product_count));
        // The slot is cleared last because its sname was needed to look up the recipe.
        building->queue.Find(key)->clear();
        changed = true;
    }
    if (changed) {
        LocalServer::map->changeItem(building->id, *building);
    }
    // Having nothing ready is not a failure: the status is still true and "Drop" is an empty
    // array.
    engine::JSONNode answer = engine::JSONNode::Object();
    answer.Add("status", true);
    answer.Add("Drop", drops);
    return answer;
}

engine::JSONNode BuildingController::speedupRecipe(const Params& urlParams) {
    if (!requireFields({"slot_id", "building_id"}, urlParams)) {
        return engine::JSONNode::Object();
    }
    std::optional<LocalPlayerMapItem> building = Building(urlParams);
    if (!building) {
        return engine::JSONNode::Object();
    }
    RecipeQueueItem* slot = building->queue.Find(urlParams.at("slot_id"));
    // An empty slot has nothing to finish: nothing is charged for it.
    if (slot == nullptr || slot->sname.empty()) {
        return engine::JSONNode::Object();
    }
    const LocalRecipe recipe = LocalServer::recipes->getRecipe(slot->sname);
    // Below level 2 the speedup is free.
    if (LocalServer::getPlayerLevel() >= 2) {
        LocalServer::changePlayerRubies(-recipe.speedupcost);
    }
    const int now = LocalServer::getCurrentTimestamp();
    // The old end time is kept apart because it decides which runs wait behind this one, while the
    // slot's own ts is overwritten below.
    const int finished = slot->ts;
    const int saved = finished - now;
    // With now at 1000 and runs ending at 1060, 1090 and 1150, finishing the first saves 60
    // seconds, so the others end at 1030 and 1090. For a run already over, saved is zero or less
    // and no time moves.
    if (saved > 0) {
        // The runs waiting behind this one start earlier by the time saved,
        // as the server moves them.
        for (const auto& [key, other] : building->queue) {
            if (other.ts > finished) {
                building->queue.Find(key)->changeTs(-saved);
            }
        }
        slot->setTs(now);
    }
    // Only the exact value "1" collects at once; otherwise the run stays in its slot for a later
    // collect.
    const auto collectNow = urlParams.find("collect");
    if (collectNow != urlParams.end() && collectNow->second == "1") {
        // The experience comes with the products: a run finished here and
        // collected later is credited once, by that collect.
        CreditRun(recipe);
        CountBalloonTaskDelivery(urlParams, recipe);
        slot->clear();
    }
    // One store covers both the moved end times and a cleared slot.
    LocalServer::map->changeItem(building->id, *building);
    engine::JSONNode drops = engine::JSONNode::Array();
    drops.Add(MaterialDrop(recipe.sname, recipe.product_count));
    engine::JSONNode answer = engine::JSONNode::Object();
    answer.Add("Drop", drops);
    answer.Add("status", true);
    return answer;
}

engine::JSONNode BuildingController::complete(const Params& urlParams) {
    // A missing field or an unknown building gives the same empty answer as success; the building
    // itself is not changed.
    if (requireFields({"building_id"}, urlParams)) {
        if (std::optional<LocalPlayerMapItem> building = Building(urlParams)) {
            LocalServer::addEvent(building->sname, "complete_build", 1);
        }
    }
    return engine::JSONNode::Object();
}

engine::JSONNode BuildingController::completeBuild(const Params& urlParams) {
    if (!requireFields({"building_id"}, urlParams)) {
        return engine::JSONNode::Object();
    }
    std::optional<LocalPlayerMapItem> building = Building(urlParams);
    if (!building) {
        return engine::JSONNode::Object();
    }
    if (building->sname == "building_mine") {
        const auto& conf = LocalServer::locations_unlock_conf;
        // The empty iterator used when there is no configuration is never compared, because the
        // conf test below comes first and stops the check. The cost then falls back to 1000, as it
        // does when "mine_cost" is absent.
        const auto cost = conf ? conf->find("mine_cost") : std::map<std::string, int>::const_iterator();
        LocalServer::changePlayerCoins(-(conf && cost != conf->end() ? cost->second : 1000));
    }
    // The completion time can only move earlier: with now at 1000, 1500 becomes 1000, while 800
    // stays 800.
    building->build_complete_ts = std::min(building->build_complete_ts, LocalServer::getCurrentTimestamp());
    LocalServer::map->changeItem(building->id, *building);
    LocalServer::addEvent(building->sname, "complete_build", 1);
    engine::JSONNode answer = engine::JSONNode::Object();
    answer.Add("status", true);
    return answer;
}

engine::JSONNode BuildingController::collectAutoProduce(const Params& urlParams) {
    if (!requireFields({"building_id"}, urlParams)) {
        return engine::JSONNode::Object();
    }
    std::optional<LocalPlayerMapItem> building = Building(urlParams);
    if (!building) {
        return engine::JSONNode::Object();
    }
    const ShopItemSettings settings = ShopController::getShopItem(building->sname).settings;
    const int now = LocalServer::getCurrentTimestamp();
    engine::JSONNode drops = engine::JSONNode::Array();
    // Before the ready time has passed nothing is credited, and the answer still has status true
    // with an empty "Drop".
    if (building->ts < now) {
        LocalServer::changeResources(settings.produce_item, settings.product_count);
        drops.Add(MaterialDrop(settings.produce_item, settings.product_count));
        // The next round counts from now, not from the old ready time, so waiting does not pile up
        // products: ready at 900, collected at 1000 with a produce time of 300, it is next ready
        // after 1300.
        building->ts = now + settings.produce_time;
        LocalServer::map->changeItem(building->id, *building);
    }
    engine::JSONNode answer = engine::JSONNode::Object();
    answer.Add("Drop", drops);
    answer.Add("status", true);
    return answer;
}

engine::JSONNode BuildingController::diggingMine(const Params& /*urlParams*/) { return engine::JSONNode::Object(); }
