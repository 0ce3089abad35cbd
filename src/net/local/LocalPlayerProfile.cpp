#include "src/net/local/LocalPlayerProfile.h"

#include <cstdint>
#include <string>
#include <utility>

#include "src/features/tutorial/TutorialManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/local/LocalQuests.h"
#include "src/net/local/LocalServer.h"
#include "src/services/JSONUtilities.h"

LocalPlayerProfile::LocalPlayerProfile()
    : uid(WWWRequestManager::myUID),
      coins(ProfileManager::coins()),
      ruby(ProfileManager::rubies()),
      level(ProfileManager::level()),
      exp(ProfileManager::xp()),
      exp_max(ProfileManager::cap),
      rank_points(ProfileManager::trophies),
      pet_token(ProfileManager::petTokens),
      parcel_points(ProfileManager::envelopes),
      unlocked_features(engine::JSONNode::Parse(R"({"coop":1})")),
      fishing_spot(engine::JSONNode::Parse(
          R"({"spot_1":1577438381,"spot_2":1577438381,"spot_3":1577438381,"spot_4":1577438381})")),
      quests_reward(engine::JSONNode::Parse(R"({"1":0,"2":0,"3":0})")),
      opened_chest(engine::JSONNode::Object()),
      removed_hurdles(engine::JSONNode::Object()),
      fishing_spot_unlock(engine::JSONNode::Object()),
      unlock_slot(engine::JSONNode::Object()),
      MasteryComplete(engine::JSONNode::Object()),
      coop(engine::JSONNode::Parse(R"({"id":"","role":""})")),
      islands(engine::JSONNode::Object()),
      storybook(engine::JSONNode::Object()),
      fhelp(engine::JSONNode::Object()),
      season1_event(engine::JSONNode::Parse(R"({"eid":1576920401,"points":0})")),
      season2_event(engine::JSONNode::Parse(R"({"points":0,"eid":1576920401})")),
      community(engine::JSONNode::Parse(R"({"TEST2":1})")),
      LastFHelp(engine::JSONNode::Parse(R"({"TEST2":1})")),
      chef_order(engine::JSONNode::Object()),
      abilities(engine::JSONNode::Parse(
          R"({"decrease_crop_time":0,"decrease_tree_time":0,"decrease_animal_time":0})")),
      level_bonus(nullptr) {}

namespace {

int Int(const engine::JSONNode& node, const char* key) { return JSONUtilities::GetIntFromJson(node, key, 0); }

std::string Text(const engine::JSONNode& node, const char* key) {
    return node[key].Exists() ? node[key].Value() : std::string();
}

std::int64_t StartMs(const engine::JSONNode& data) {
    return data["start_ms"].Exists() ? data["start_ms"].AsLong() : 0;
}

// Takes an integer of the section only when the section has it.
void TakeIfPresent(const engine::JSONNode& section, const char* key, int& field) {
    if (section.HasKey(key)) {
        field = Int(section, key);
    }
}

void TakeNodeIfPresent(const engine::JSONNode& section, const char* key, engine::JSONNode& field) {
    if (section.HasKey(key)) {
        field = section[key];
    }
}

// A section read as an array: anything else counts as an empty one.
engine::JSONNode AsArray(const engine::JSONNode& node) { return node.IsArray() ? node : engine::JSONNode::Array(); }

std::vector<std::string> Texts(const engine::JSONNode& list) {
    std::vector<std::string> texts;
    for (const auto& [unused, element] : AsArray(list).Children()) {
        texts.push_back(element.Value());
    }
    return texts;
}

// A ship order section: the bonus entry, then the slots numbered 1 to 11.
void ReadBoatOrder(const engine::JSONNode& section, LocalDictionary<BoatOrderItem>& order) {
    order.clear();
    const engine::JSONNode bonus = section["bonus"];
    order.Set("bonus", BoatOrderItem("", 0, 0, 0, Int(bonus, "xp"), Int(bonus, "pet_token")));
    for (int n = 1; n <= 11; ++n) {
        const std::string key = "slot_" + std::to_string(n);
        const engine::JSONNode slot = section[key];
        if (!slot.IsObject()) {
            continue;
        }
        order.Set(key, BoatOrderItem(slot["sname"].Value(), Int(slot, "amount"), Int(slot, "fhelp"),
                                     Int(slot["sub_cost"], "coins"), Int(slot["sub_cost"], "xp"), 0));
    }
}

// Counts a list entry ("reward", "tasks") only when it names something and a count.
bool Counts(const engine::JSONNode& entry) {
    return entry.HasKey("count") && entry.HasKey("name") && !entry["count"].Value().empty();
}

}  // namespace

void LocalPlayerProfile::UpdateNeighbors(const engine::JSONNode& dataProfile) {
    if (!dataProfile.HasKey("neighbors")) {
        return;
    }
    neighbors.clear();
    const engine::JSONNode section = dataProfile["neighbors"];
    for (int n = 1; n <= 4; ++n) {
        const std::string key = "n" + std::to_string(n);
        if (!section.HasKey(key)) {
            continue;
        }
        const engine::JSONNode offer = section[key];
        neighbors.Set(key, NeighborsOrder(offer["sname"].Value(), Int(offer, "amount"), Int(offer, "offer_cost"),
                                          Int(offer, "offer_exp"), Int(offer, "ts")));
    }
}

void LocalPlayerProfile::updateQuestsData(const engine::JSONNode& data) {
    LocalQuests::questList.clear();
    // An entry that lacks one of these takes it from the entry before.
    std::string questId;
    std::string name;
    std::string introText;
    for (const auto& [unused, e] : AsArray(data["list"]).Children()) {
        if (e.HasKey("id")) {
            questId = e["id"].Value();
        }
        if (e.HasKey("name")) {
            name = e["name"].Value();
        }
        if (e.HasKey("intro_text")) {
            introText = e["intro_text"].Value();
        }
        auto rewards = std::make_shared<std::vector<LocalQuestReward>>();
        for (const auto& [unusedReward, r] : AsArray(e["reward"]).Children()) {
            if (Counts(r)) {
                rewards->emplace_back(r["name"].Value(), Int(r, "count"));
            }
        }
        auto tasks = std::make_shared<std::vector<LocalQuestTaskItem>>();
        for (const auto& [unusedTask, t] : AsArray(e["tasks"]).Children()) {
            if (!Counts(t)) {
                continue;
            }
            const std::string taskQuestId = Text(t, "quest_id");
            const std::string taskId = Text(t, "id");
            int progress = Int(t, "progress");
            // Progress made locally survives until the server has caught up with it.
            if (const auto held = taskProgress.find(taskQuestId + "_" + taskId);
                held != taskProgress.end() && held->second >= progress) {
                progress = held->second;
            }
            tasks->emplace_back(t["name"].Value(), "", Text(t, "attached_to"), Text(t, "attach_event"), Int(t, "count"),
                                "0", 1, taskQuestId, taskId, progress);
        }
        LocalQuests::questList.emplace_back(questId, name, introText, std::move(rewards), std::move(tasks));
    }
}

void LocalPlayerProfile::dataUpdate(const engine::JSONNode& data) {
    if (data.IsNull()) {
        return;
    }
    LocalServer::init();
    const std::string lsr = data.HasKey("lsr") ? data["lsr"].Value() : std::string();
    if (lsr == "ignore") {
        return;
    }
    if (lsr == "quest_list") {
        updateQuestsData(data);
        return;
    }
    LocalPlayerInventory& inventory = *LocalServer::inventory;
    LocalPlayerMap& map = *LocalServer::map;
    const std::int64_t startMs = StartMs(data);
    if (data.HasKey("map_remove_id")) {
        map.removeMapItem(data["map_remove_id"].Value());
        if (data.HasKey("inventory_upd")) {
            inventory.UpdateAddedTime(data["inventory_upd"]);
            inventory.updateDataSingle(data["inventory_upd"], startMs);
        }
        return;
    }
    if (data["map"]["main"].Exists()) {
        map.updateData(data["map"]["main"]);
    }
    if (data.HasKey("map_id") && data.HasKey("map_item")) {
        map.updateItem(data["map_id"].Value(), data["map_item"]);
    }
    if (data["Product"].HasKey("id")) {
        // A bought product comes whole (its place included): the copy keeps
        // the record as the server placed it.
        map.updateItemByJson(data["Product"]["id"].Value(), data["Product"]);
    }
    if (data.HasKey("pool") && (data.HasKey("new_order") || data.HasKey("list"))) {
        LocalServer::orders->orderDeskDataUpdate(data);
        return;
    }
    if (data.HasKey("inventory_upd")) {
        inventory.CheckAddedTime(data["inventory_upd"]);
        inventory.updateDataSingle(data["inventory_upd"], startMs);
        UpdateNeighbors(data["profile"]);
        return;
    }
    if (lsr == "get_sklad") {
        if (data["items"].IsObject()) {
            inventory.updateData(data["items"], startMs);
            // The whole inventory's entry times come with it: without them the
            // local inventory answer would hand the storages an empty list and
            // the inventory window would lose its newest-first order.
            if (data["ts_list"].IsObject()) {
                inventory.UpdateAddedTimes(data["ts_list"]);
            }
            return;
        }
        if (data["ts_list"].IsObject()) {
            inventory.UpdateAddedTimes(data["ts_list"]);
            return;
        }
    }
    if (data.HasKey("ShopProducts")) {
        LocalServer::shop->updateData(AsArray(data["ShopProducts"]));
        LocalServer::recipes->updateRecipes(AsArray(data["recipes"]));
    }
    if (data.HasKey("plot")) {
        map.updatePlots(data["plot"]);
    }
    if (data.HasKey("drop_ids")) {
        map.updatePlotDrops(AsArray(data["drop_ids"]));
    }
    const engine::JSONNode profile = data["profile"];
    if (!profile.Exists() || data.HasKey("registered") || profile.Count() == 0) {
        return;
    }
    MergeProfile(profile);
}

void LocalPlayerProfile::MergeProfile(const engine::JSONNode& p) {
    if (!TutorialManager::IsWaitEndSilentMainTutorial()) {
        // Only what the section carries: a partial profile never zeroes the
        // wallet, the level or the experience.
        TakeIfPresent(p, "coins", coins);
        TakeIfPresent(p, "ruby", ruby);
        TakeIfPresent(p, "level", level);
        TakeIfPresent(p, "exp", exp);
        TakeIfPresent(p, "exp_max", exp_max);
        TakeIfPresent(p, "exp_max_next", exp_max_next);
    }
    rank_points = Int(p, "rank_points");
    TakeIfPresent(p, "pet_token", pet_token);
    TakeIfPresent(p, "parcel_points", parcel_points);
    TakeIfPresent(p, "empty_bdrops", empty_bdrops);
    UpdateNeighbors(p);
    TakeIfPresent(p, "LastNewPaperUpdate", LastNewPaperUpdate);
    if (p["boat_order"].IsObject()) {
        boat_timer = Int(p, "boat_timer");
        boat_order_timer = Int(p, "boat_order_timer");
        ReadBoatOrder(p["boat_order"], boat_order);
    }
    if (p.HasKey("boat_order_pool")) {
        ReadBoatOrder(p["boat_order_pool"], boat_order_pool);
    }
    if (p.HasKey("boat_order_next_bonus")) {
        const engine::JSONNode bonus = p["boat_order_next_bonus"];
        BoatOrderNextBonus next;
        next.pet_tokens = Int(bonus, "pet_tokens");
        if (bonus["lures"].IsArray()) {
            for (const auto& [unused, lure] : bonus["lures"].Children()) {
                next.lures.push_back({lure["sname"].Value(), Int(lure, "count")});
            }
        }
        boat_order_next_bonus = std::move(next);
    }
    if (p.HasKey("quests")) {
        quests = Texts(p["quests"]);
    }
    TakeNodeIfPresent(p, "quests_reward", quests_reward);
    if (p.HasKey("Territories")) {
        Territories = Texts(p["Territories"]);
    }
    TakeNodeIfPresent(p, "opened_chest", opened_chest);
    TakeNodeIfPresent(p, "removed_hurdles", removed_hurdles);
    TakeNodeIfPresent(p, "fishing_spot_unlock", fishing_spot_unlock);
    TakeNodeIfPresent(p, "unlock_slot", unlock_slot);
    TakeNodeIfPresent(p, "MasteryComplete", MasteryComplete);
    TakeNodeIfPresent(p, "coop", coop);
    TakeNodeIfPresent(p, "islands", islands);
    TakeNodeIfPresent(p, "storybook", storybook);
    TakeNodeIfPresent(p, "abilities", abilities);
    if (p.HasKey("postman_event")) {
        postman_event = LocalPostmanEvent::FromJSON(p["postman_event"]);
    }
    if (p.HasKey("balloon_event")) {
        balloon_event = LocalBallonSellerEvent::FromJSON(p["balloon_event"]);
    }
    if (p.HasKey("marius")) {
        balloon_seller_competition_event = LocalBalloonSellerCompetitionEvent::FromJSON(p["marius"]);
    }
    if (p.HasKey("marius_compete")) {
        // A pack older than the one held is an answer that overtook a newer one.
        auto incoming = std::make_shared<LocalBalloonSellerTaskEvent>(p["marius_compete"]);
        if (!balloon_seller_task_event || incoming->taskStartTime >= balloon_seller_task_event->taskStartTime) {
            balloon_seller_task_event = std::move(incoming);
        }
    }
    if (p.HasKey("archi")) {
        postman_competition_event = LocalPostmanCompetitionEvent::FromJSON(p["archi"]);
    }
    TakeNodeIfPresent(p, "fhelp", fhelp);
    TakeNodeIfPresent(p, "fishing_spot", fishing_spot);
    TakeNodeIfPresent(p, "season1_event", season1_event);
    TakeNodeIfPresent(p, "season2_event", season2_event);
    TakeNodeIfPresent(p, "community", community);
    TakeNodeIfPresent(p, "LastFHelp", LastFHelp);
    TakeNodeIfPresent(p, "level_bonus", level_bonus);
    if (p.HasKey("time_zone")) {
        time_zone = Int(p, "time_zone");
        if (p.HasKey("chef_order")) {
            chef_timer = Int(p, "chef_timer");
            chef_order_timer = Int(p, "chef_order_timer");
            chef_order = p["chef_order"];
        }
        TakeIfPresent(p, "chef_order_bonus_day", chef_order_bonus_day);
        TakeIfPresent(p, "chef_order_bonus_ts_complete", chef_order_bonus_ts_complete);
        TakeIfPresent(p, "energy_time", energy_time);
    }
}

engine::JSONNode LocalPlayerProfile::toJSON() const {
    engine::JSONNode profile = engine::JSONNode::Object();
    profile.Add("uid", uid);
    profile.Add("coins", coins);
    profile.Add("ruby", ruby);
    profile.Add("level", level);
    profile.Add("exp", exp);
    profile.Add("exp_max", exp_max);
    profile.Add("rank_points", rank_points);
    profile.Add("pet_token", pet_token);
    profile.Add("parcel_points", parcel_points);
    profile.Add("empty_bdrops", empty_bdrops);
    engine::JSONNode offers = engine::JSONNode::Object();
    for (const char* key : {"n1", "n2", "n3", "n4"}) {
        if (const NeighborsOrder* offer = neighbors.Find(key)) {
            offers.Add(key, offer->toJSON());
        }
    }
    profile.Add("neighbors", offers);
    profile.Add("LastNewPaperUpdate", LastNewPaperUpdate);
    profile.Add("notify_settings", notify_settings);
    profile.Add("unlocked_features", unlocked_features);
    profile.Add("LastNewPaperAdTime", LastNewPaperAdTime);
    profile.Add("boat_timer", boat_timer);
    profile.Add("boat_order_timer", boat_order_timer);
    const auto orderJson = [](const LocalDictionary<BoatOrderItem>& order) {
        engine::JSONNode node = engine::JSONNode::Object();
        for (const auto& [key, item] : order) {
            node.Add(key, item.toJSON());
        }
        return node;
    };
    profile.Add("boat_order", orderJson(boat_order));
    profile.Add("boat_order_pool", orderJson(boat_order_pool));
    profile.Add("boat_order_next_bonus", boat_order_next_bonus.toJSON());
    profile.Add("fishing_spot", fishing_spot);
    profile.Add("quests_reward", quests_reward);
    const auto texts = [](const std::vector<std::string>& list) {
        engine::JSONNode node = engine::JSONNode::Array();
        for (const std::string& text : list) {
            node.Add(text);
        }
        return node;
    };
    profile.Add("quests", texts(quests));
    profile.Add("Territories", texts(Territories));
    profile.Add("opened_chest", opened_chest);
    profile.Add("removed_hurdles", removed_hurdles);
    profile.Add("fishing_spot_unlock", fishing_spot_unlock);
    profile.Add("unlock_slot", unlock_slot);
    profile.Add("MasteryComplete", MasteryComplete);
    profile.Add("coop", coop);
    profile.Add("islands", islands);
    profile.Add("storybook", storybook);
    profile.Add("fhelp", fhelp);
    profile.Add("season1_event", season1_event);
    profile.Add("season2_event", season2_event);
    profile.Add("community", community);
    profile.Add("LastFHelp", LastFHelp);
    profile.Add("time_zone", time_zone);
    profile.Add("chef_timer", chef_timer);
    profile.Add("chef_order_timer", chef_order_timer);
    profile.Add("chef_order", chef_order);
    profile.Add("chef_order_bonus_day", chef_order_bonus_day);
    profile.Add("chef_order_bonus_ts_complete", chef_order_bonus_ts_complete);
    profile.Add("abilities", abilities);
    profile.Add("energy_max", energy_max);
    profile.Add("energy_time", energy_time);
    profile.Add("level_bonus", level_bonus.Exists() ? level_bonus : engine::JSONNode(nullptr));
    if (balloon_seller_task_event) {
        profile.Add("marius_compete", balloon_seller_task_event->ToJSON());
    }
    profile.Add("marius", balloon_seller_competition_event.ToJSON());
    profile.Add("archi", postman_competition_event.ToJSON());
    return profile;
}
