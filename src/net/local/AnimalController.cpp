/*
 * Answers feeding, collecting and exchanging of farm animals from the local copy of the player's
 * data. Each request finds its animal by id, works on a copy of the record, and either writes that
 * copy back or, for an exchange, removes the record. Feeding starts the timer and clears the
 * collected mark; collecting pays out, counts the round and draws the choice for the next one. A
 * request without a known animal gets an empty object and changes no animal.
 */
#include "src/net/local/AnimalController.h"

#include <optional>

#include "src/core/MainManager.h"
#include "src/net/local/AgroController.h"
#include "src/net/local/LocalServer.h"
#include "src/net/local/ShopController.h"

namespace {

// The animal of a request's "id", none when the parameter or the record is missing.
std::optional<LocalPlayerMapItem> AnimalOfRequest(const AnimalController::Params& params) {
    const auto id = params.find("id");
    if (id == params.end()) {
        return std::nullopt;
    }
    LocalServer::init();
    // The record comes back as a copy, so a caller that edits it has to store it with changeItem.
    return LocalServer::map->Item(id->second);
}

bool IsExperience(const std::string& name) { return name == "exp" || name == "xp"; }

// Credits one drop entry and appends it to the answer's drops: experience
// (the catalogue names it "exp" or "xp") to the player, coins and rubies to
// the wallet, anything else to the storage.
void Credit(const ShopItemDropResourceNameCount& entry, engine::JSONNode& drops) {
    engine::JSONNode drop = engine::JSONNode::Object();
    if (IsExperience(entry.name)) {
        LocalServer::changePlayerXP(entry.count);
        drop.Add("type", "drop_1");
    } else {
        LocalServer::changeResources(entry.name, entry.count);
        drop.Add("material", entry.name);
    }
    drop.Add("count", entry.count);
    drops.Add(drop);
}

engine::JSONNode Answer(const engine::JSONNode& drops) {
    engine::JSONNode answer = engine::JSONNode::Object();
    answer.Add("status", true);
    // For feed, which hands out nothing and passes a default node, so that its answer carries no
    // "Drop" entry.
    if (drops.Exists()) {
        answer.Add("Drop", drops);
    }
    return answer;
}

}  // namespace

engine::JSONNode AnimalController::feed(const Params& params) {
    std::optional<LocalPlayerMapItem> animal = AnimalOfRequest(params);
    if (!animal) {
        return engine::JSONNode::Object();
    }
    LocalServer::addEvent(animal->sname, "feed_any", 1);
    LocalServer::addEvent(animal->sname, "feed_adult", 1);
    const ShopItem item = ShopController::getShopItem(animal->sname);
    // The mere presence of "use_friend_help" spares the food, whatever its value. An animal
    // without a normal food in the catalogue also costs nothing.
    if (!params.contains("use_friend_help") && !item.normal_food.empty()) {
        LocalServer::inventory->change(item.normal_food, -1);
    }
    // The time is stored as an end point: fed at 1000 with a period of 600, the animal is due at
    // 1600.
    animal->ts = LocalServer::getCurrentTimestamp() + item.time_period;
    animal->collected = 0;
    animal->plvl = LocalServer::getPlayerLevel();
    LocalServer::map->changeItem(animal->id, *animal);
    engine::JSONNode answer = Answer(engine::JSONNode());
    answer.Add("ts", animal->ts);
    answer.Add("animal", animal->toJSON());
    return answer;
}

engine::JSONNode AnimalController::collect(const Params& params) {
    std::optional<LocalPlayerMapItem> animal = AnimalOfRequest(params);
    if (!animal) {
        return engine::JSONNode::Object();
    }
    const ShopItem item = ShopController::getShopItem(animal->sname);
    // Counted before the comparison with normal_max_feeds below, so the limit is tested against
    // the number including this collection.
    animal->sub += 1;
    LocalServer::changePlayerXP(item.give_exp);
    // The achievement names the animal's kind: the last part of its name id.
    const std::size_t kind = animal->sname.rfind('_');
    // A name such as "farm_big_cow" counts as "cow"; a name without an underscore is used whole.
    LocalServer::addAchievementEvent<int>(kind == std::string::npos ? animal->sname : animal->sname.substr(kind + 1),
                                          "animalcollect", 1);
    // Most animals give their first drop. A rare animal with two or more drops uses the stored
    // draw instead: 1 picks the second entry, while a negative draw is turned into the list's
    // size, which fails the range test below and credits nothing. The draw must be read here,
    // before it is replaced further down.
    std::size_t choice = 0;
    if (item.type == "rareanimals" && item.drop_resource.size() >= 2) {
        choice = animal->rand < 0 ? item.drop_resource.size() : static_cast<std::size_t>(animal->rand);
    }
    engine::JSONNode drops = engine::JSONNode::Array();
    if (choice < item.drop_resource.size()) {
        Credit(item.drop_resource[choice], drops);
    }
    AgroController::CountForPostman(AgroController::TodaysPostmanTask(params), animal->sname);
    // With a limit of 3, the second collection draws again and sets the collected mark. The third
    // makes 3, which is no longer below the limit, so it records the grown-up event and leaves the
    // draw and the mark as they were.
    if (animal->sub < item.normal_max_feeds) {
        // The next product's choice; the real request carries it so the
        // server hands out the same one.
        animal->rand = MainManager::RandomRange(0, 1);
        animal->collected = 1;
    } else {
        LocalServer::addEvent(animal->sname, "growup_prized_animal", 1);
    }
    // Stored after both branches, so the new count is kept even when no further draw is made.
    LocalServer::map->changeItem(animal->id, *animal);
    LocalServer::addEvent(animal->sname, "animalcollect_any", 1);
    LocalServer::addEvent(animal->sname, "animalcollect_adult", 1);
    engine::JSONNode answer = Answer(drops);
    answer.Add("animal", animal->toJSON());
    return answer;
}

engine::JSONNode AnimalController::exchange(const Params& params) {
    std::optional<LocalPlayerMapItem> animal = AnimalOfRequest(params);
    if (!animal) {
        return engine::JSONNode::Object();
    }
    LocalServer::addEvent(animal->sname, "exchange_fair", 1);
    engine::JSONNode drops = engine::JSONNode::Array();
    for (const ShopItemDropResourceNameCount& entry : ShopController::getShopItem(animal->sname).statue_drop_resource) {
        Credit(entry, drops);
    }
    // The local copy still supplies the id after the payout. The answer carries the drops alone,
    // since there is no animal left to describe.
    LocalServer::map->removeMapItem(animal->id);
    return Answer(drops);
}
