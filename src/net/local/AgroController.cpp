/*
 * Answers a field harvest from the local copy of the player's data, without waiting for the
 * server. The batch's ids are split, and each plot found is paid out in experience and materials,
 * emptied and written back to the map. Materials are tallied by name along the way and reported
 * once the loop is over, while experience is reported plot by plot. The id splitting and the
 * postman counting stand apart from the harvest so that other controllers can use them.
 */
#include "src/net/local/AgroController.h"

#include <sstream>

#include "engine/core/Log.h"
#include "src/farm/map/MapObjectsManager.h"
#include "src/net/local/LocalDictionary.h"
#include "src/net/local/LocalServer.h"
#include "src/net/local/ShopController.h"

// The text "12,,15," gives "12" and "15", and an empty text gives an empty list. Spaces are not
// trimmed, so "12, 15" yields an id with a leading space.
std::vector<std::string> AgroController::SplitIds(const std::string& ids) {
    std::vector<std::string> split;
    std::stringstream in(ids);
    std::string id;
    while (std::getline(in, id, ',')) {
        if (!id.empty()) {
            split.push_back(id);
        }
    }
    return split;
}

std::optional<PostmanBehaviour::EventTaskItem> AgroController::TodaysPostmanTask(const Params& params) {
    const auto event = params.find("event");
    if (event == params.end() || event->second != "archi") {
        return std::nullopt;
    }
    // The postman walking on the farm is the registry's walker of that name.
    if (MapObjectsManager::Singleton() == nullptr || PostmanBehaviour::ActiveMapObject() == nullptr ||
        !PostmanBehaviour::m_CompetitionData) {
        return std::nullopt;
    }
    return PostmanBehaviour::m_CompetitionData->GetCurrentItem();
}

void AgroController::CountForPostman(const std::optional<PostmanBehaviour::EventTaskItem>& task,
                                     const std::string& nameId) {
    // Called once per harvested plot, so points add up: a task worth 5 points and three plots of
    // its crop make three changes of 5.
    if (task && task->sname == nameId) {
        LocalServer::changeEventPointsChange("postman_competition_event", "drop", task->points);
    }
}

engine::JSONNode AgroController::collect(const Params& params) {
    const auto ids = params.find("ids");
    // A missing parameter gives an empty object without a status. An "ids" that is present but
    // empty passes on and gives status true with no drops.
    if (ids == params.end()) {
        return engine::JSONNode::Object();
    }
    // Must come before the map is dereferenced below.
    LocalServer::init();
    engine::JSONNode drops = engine::JSONNode::Array();
    LocalDictionary<int> tally;
    LocalPlayerMap& map = *LocalServer::map;
    // Looked up once, so the whole batch is measured against the same task.
    const std::optional<PostmanBehaviour::EventTaskItem> postmanTask = TodaysPostmanTask(params);
    for (const std::string& id : SplitIds(ids->second)) {
        std::optional<LocalPlayerMapItem> plot = map.Item(id);
        if (!plot) {
            engine::Log::Warning("ERROR no plot in the local map");
            continue;
        }
        // Crop and extra are copied out because the plot's own fields are cleared further down.
        const std::string crop = plot->seed_sname;
        const std::string extra = plot->rdrop;
        const int exp = ShopController::getShopItem(crop).exp_reward;
        LocalServer::changePlayerXP(exp);
        engine::JSONNode entry = engine::JSONNode::Object();
        entry.Add("type", "drop_1");
        entry.Add("count", exp);
        drops.Add(entry);
        // Two wheat plots, one with a nail as extra, tally wheat 2 and nail 1. The answer then
        // holds four entries: two of experience, one per plot, and one for each material.
        tally[crop] += 1;
        if (!extra.empty()) {
            tally[extra] += 1;
            LocalServer::addEvent("agro_plot", "find_droppable_material", 1);
        }
        LocalServer::inventory->change(crop, 1);
        if (!extra.empty()) {
            LocalServer::inventory->change(extra, 1);
        }
        CountForPostman(postmanTask, crop);
        plot->seed_sname.clear();
        plot->rdrop.clear();
        plot->ts = 0;
        // The plot is a copy, so clearing its fields changes nothing in the map until it is
        // written back here.
        map.changeItem(id, *plot);
    }
    for (const auto& [name, count] : tally) {
        engine::JSONNode entry = engine::JSONNode::Object();
        entry.Add("material", name);
        entry.Add("count", count);
        drops.Add(entry);
        LocalServer::addEvent(name, "collect", count);
    }
    engine::JSONNode answer = engine::JSONNode::Object();
    answer.Add("status", true);
    answer.Add("Drop", drops);
    return answer;
}
