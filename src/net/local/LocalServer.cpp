/*
 * Answers a farm request from the local copy: the URL's query is split into parameters, "url_path"
 * picks a handler from a fixed table, the handler changes the copy, and the common sections are
 * added to its answer. The parts of the copy sit in one class-level state that the change
 * operations create on demand, so they work before the first routing too. A handler leaves two
 * trails, the inventory's changed items and the quest events; both are emptied before it runs and
 * read after it returns.
 */
#include "src/net/local/LocalServer.h"

#include <array>
#include <string_view>

#include "engine/core/SceneManager.h"
#include "src/coop/event/CoopEventBehaviour.h"
#include "src/core/NotInClient.h"
#include "src/core/TimeManager.h"
#include "src/farm/storage/StoreManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/local/AgroController.h"
#include "src/net/local/AnimalController.h"
#include "src/net/local/BuildingController.h"
#include "src/net/local/InventoryController.h"
#include "src/net/local/OrderdeskController.h"
#include "src/net/local/ShopController.h"
#include "src/net/local/TreeController.h"
#include "src/services/JSONUtilities.h"

LocalServer::State LocalServer::state;
LocalServer::SingletonState LocalServer::singletonState;

namespace {

using Handler = LocalServer::Handler;

// One command and its handler. Both names must match exactly, and the first matching row ends the
// search.
struct RouteRow {
    std::string_view controller;
    std::string_view action;
    Handler handler;
    // The command path's third piece is the object the handler works on.
    bool takesId = false;
};

// Every command answered locally; any other gets the common sections alone.
constexpr std::array kRoutes{
    RouteRow{"Crafting", "speedup_recipe", &BuildingController::speedupRecipe},
    RouteRow{"Crafting", "add_to_queue", &BuildingController::addToQueue},
    RouteRow{"Crafting", "buy_and_start", &BuildingController::addToQueue},
    RouteRow{"Crafting", "collect", &BuildingController::collect},
    RouteRow{"Treebatch", "work", &TreeController::collect},
    RouteRow{"Shop", "buy_plots", &ShopController::buy_plots},
    RouteRow{"Shop", "buy_seeds", &ShopController::buy_seeds},
    RouteRow{"Shop", "buy_product", &ShopController::buy_product},
    RouteRow{"Agrobatch", "work", &AgroController::collect},
    RouteRow{"Sklad", "get_sklad", &InventoryController::get},
    RouteRow{"Animals", "feed", &AnimalController::feed, true},
    RouteRow{"Animals", "collect", &AnimalController::collect, true},
    RouteRow{"Animals", "exchange", &AnimalController::exchange, true},
    RouteRow{"Orderdesk", "get_bonus", &OrderdeskController::get_bonus},
    RouteRow{"Orderdesk", "buy_and_complete", &OrderdeskController::buy_and_complete},
    RouteRow{"Orderdesk", "complete", &OrderdeskController::complete},
    RouteRow{"Orderdesk", "cancel", &OrderdeskController::cancel},
    RouteRow{"Orderdesk", "speedup", &OrderdeskController::speedup},
};

// The piece of text before the first separator, and what follows it.
std::pair<std::string_view, std::string_view> SplitFirst(std::string_view text, char separator) {
    // "a/b/c" gives "a" and "b/c"; without a separator the whole text comes first and the rest is
    // empty. Both views point into the caller's text, which must outlive them.
    const auto at = text.find(separator);
    if (at == std::string_view::npos) {
        return {text, {}};
    }
    return {text.substr(0, at), text.substr(at + 1)};
}

}  // namespace

// Each part is tested on its own, so a repeated call never replaces one that already holds data.
// The quest engine and the unlock costs are not made here but in Router.
void LocalServer::init() {
    if (!player) {
        player = std::make_shared<LocalPlayerProfile>();
    }
    if (!map) {
        map = std::make_shared<LocalPlayerMap>();
    }
    if (!inventory) {
        inventory = std::make_shared<LocalPlayerInventory>();
    }
    if (!recipes) {
        recipes = std::make_shared<LocalRecipes>();
    }
    if (!orders) {
        orders = std::make_shared<LocalOrderDesk>();
    }
    if (!shop) {
        shop = std::make_shared<LocalShop>();
    }
}

// The component found is kept until the active scene changes; a search that finds nothing is
// repeated on the next call. The subscription's handle is stored beside the flag, so the handler
// is registered only once.
LocalServer* LocalServer::Singleton() {
    if (LocalServer* held = m_Singleton.Get()) {
        return held;
    }
    m_Singleton = engine::SceneManager::FindObjectOfType<LocalServer>();
    if (!isSingletonSet) {
        isSingletonSet = true;
        singletonState.sceneChanged = engine::SceneManager::activeSceneChanged().Subscribe(
            [](engine::Scene*, engine::Scene*) { m_Singleton.Reset(); });
    }
    return m_Singleton.Get();
}

void LocalServer::ResetStaticParams() {
    // Assigned into the existing object on purpose: the header's references are bound to its
    // members and see the fresh values. singletonState is left out, or the next Singleton call
    // would subscribe again.
    state = State{};
    LocalQuests::ResetStaticParams();
    ShopController::ResetStaticParams();
}

LocalServer::Params LocalServer::ParseQuery(const std::string& url) {
    Params params;
    const auto mark = url.find('?');
    if (mark == std::string::npos) {
        return params;
    }
    std::string_view rest = std::string_view(url).substr(mark + 1);
    while (!rest.empty()) {
        // "?a=1&a=2&&b=3=4" yields a=1 and b=3: the second "a" finds its key taken, the empty pair
        // is skipped, and a value ends at its next "=". A key without "=" gets an empty value.
        const auto [pair, next] = SplitFirst(rest, '&');
        rest = next;
        if (pair.empty()) {
            continue;
        }
        const auto [key, tail] = SplitFirst(pair, '=');
        params.try_emplace(std::string(key), std::string(SplitFirst(tail, '=').first));
    }
    return params;
}

LocalServer::Routed LocalServer::Route(const std::string& url) {
    Routed routed{nullptr, ParseQuery(url)};
    const auto path = routed.params.find("url_path");
    // The pieces below are views into this string, so it has to stay alive until the id has been
    // copied out. Without "url_path" it is empty and no row matches.
    const std::string command = path == routed.params.end() ? std::string() : path->second;
    const auto [controller, afterController] = SplitFirst(command, '/');
    const auto [action, afterAction] = SplitFirst(afterController, '/');
    const std::string_view id = SplitFirst(afterAction, '/').first;
    for (const RouteRow& route : kRoutes) {
        if (route.controller == controller && route.action == action) {
            if (route.takesId) {
                // "Animals/feed/17" gives "17". This overwrites an "id" from the query, and a path
                // without a third piece leaves an empty string, not a missing key.
                routed.params["id"] = std::string(id);
            }
            routed.handler = route.handler;
            break;
        }
    }
    return routed;
}

std::optional<engine::JSONNode> LocalServer::Router(const std::string& url) {
    init();
    if (!questEngine) {
        questEngine = std::make_shared<LocalQuests>();
    }
    // Events and item changes recorded outside a routing belong to no answer.
    LocalQuests::events.clear();
    inventory->ResetChangedItems();
    if (!locations_unlock_conf) {
        locations_unlock_conf = std::map<std::string, int>{{"mine_cost", 1000}};
    }

    engine::JSONNode answer = engine::JSONNode::Object();
    Routed routed = Route(url);
    Params& params = routed.params;
    if (routed.handler) {
        engine::JSONNode handled = routed.handler(params);
        // A handler hands the request over to the server by giving a node that does not exist; an
        // empty object counts as an answer and is completed below. Nothing is rolled back here:
        // what the handler changed before giving up stays in the copy, as when get_bonus has paid
        // but finds no next order.
        if (!handled.Exists()) {
            return std::nullopt;
        }
        answer = handled;
    }

    // Gathered only now because the handler is what fills the changed items.
    std::map<std::string, int> changed;
    for (const auto& [item, count] : inventory->changed_items) {
        changed.emplace(item, count);
    }
    if (const auto coop = CoopEventBehaviour::GenerateRegattaTaskResponse(params, changed)) {
        answer.Add("coop_events", *coop);
        answer.Add("coop_events_local", true);
    }
    // Taken after the handler, so the profile sent already shows the coins, rubies and experience
    // it changed.
    answer.Add("profile", getProfile());
    answer.Add("current_ts", ProfileManager::m_Ts + 0.1);
    answer.Add("Events", LocalQuests::fireEvents());
    return answer;
}

engine::JSONNode LocalServer::getProfile() {
    init();
    return player->toJSON();
}

// Feeds the storage and the map only; the profile, orders, recipes and shop are not written here.
// An answer without "sklad" leaves the storage as it was.
void LocalServer::UpdateDataFromSync(const engine::JSONNode& answer) {
    init();
    if (answer["sklad"].Exists()) {
        const std::int64_t start = answer["start_ms"].Exists() ? answer["start_ms"].AsLong() : 0;
        inventory->updateData(answer["sklad"], start);
    }
    for (const auto& [id, item] : answer["map_items"].Children()) {
        // An entry with an empty id or a null value is passed over, not taken as a removal.
        if (!id.empty() && item.Exists() && !item.IsNull()) {
            map->updateItemByJson(id, item);
        }
    }
    for (const auto& [id, plot] : answer["fields"].Children()) {
        if (!id.empty() && plot.Exists() && !plot.IsNull()) {
            map->addPlot(id, plot, true);
        }
    }
}

// A cost comes in as a negative amount. The sum is stored as it is, with no floor at zero.
int LocalServer::changePlayerCoins(int coins) {
    init();
    return player->coins += coins;
}

int LocalServer::changePlayerRubies(int ruby) {
    init();
    return player->ruby += ruby;
}

int LocalServer::changePlayerPetTokens(int pet_token) {
    init();
    return player->pet_token += pet_token;
}

// With 90 of 100 held, a gain of 25 makes 115, which becomes 15 at the next level, and the next
// level's cap takes over. The value returned is the one after that step, so it can be lower than
// before the gain.
int LocalServer::changePlayerXP(int xp) {
    init();
    player->exp += xp;
    if (player->exp_max > 0 && player->exp >= player->exp_max) {
        // The experience beyond the cap counts towards the next level, as
        // the HUD's counter shows it.
        player->exp -= player->exp_max;
        player->level += 1;
        player->exp_max = player->exp_max_next;
    }
    return player->exp;
}

// Moves the level alone; experience and its cap stay as they are.
int LocalServer::changePlayerLevel(int level) {
    init();
    return player->level += level;
}

// The wallet names are matched before the storage is reached. "exp" goes through the level-up
// rule, so its result need not be the old value plus count.
int LocalServer::changeResources(const std::string& name, int count) {
    if (name == "coins") {
        return changePlayerCoins(count);
    }
    if (name == "ruby") {
        return changePlayerRubies(count);
    }
    if (name == "exp") {
        return changePlayerXP(count);
    }
    if (name == "pet_token") {
        return changePlayerPetTokens(count);
    }
    init();
    return inventory->change(name, count);
}

void LocalServer::changePlayerAbilities(const std::string& ability, int value) {
    init();
    // A profile that holds no abilities table yet gets an empty one, so there is an object to add
    // to.
    if (!player->abilities.IsObject()) {
        player->abilities = engine::JSONNode::Object();
    }
    const int held = JSONUtilities::GetIntFromJson(player->abilities, ability, 0);
    // An ability already held grows by the value, a new one starts at it: 2 held and 3 given make
    // 5.
    player->abilities.Add(ability, player->abilities.HasKey(ability) ? held + value : value);
}

// dropFieldName matters to the season event alone. The balloon seller's task event and the season
// event count only while the profile holds them.
void LocalServer::changeEventPointsChange(const std::string& eventName, const std::string& dropFieldName, int count) {
    init();
    if (eventName == "balloon_seller_competition_event") {
        player->balloon_seller_competition_event.ChangePoints(count);
    }
    if (eventName == "balloon_seller_task_event" && player->balloon_seller_task_event) {
        player->balloon_seller_task_event->ChangePoints(count);
    }
    if (eventName == "postman_competition_event") {
        player->postman_competition_event.ChangePoints(count);
    }
    if (eventName == "season1_event" && player->season1_event.IsObject()) {
        engine::JSONNode& season = player->season1_event;
        // A counter the season does not have yet starts from 0: a count of 5 stores 5, while one
        // standing at 7 becomes 12.
        const int held = season.HasKey(dropFieldName) ? JSONUtilities::GetIntFromJson(season, dropFieldName, 0) : 0;
        season.Add(dropFieldName, held + count);
    }
}

int LocalServer::getPlayerLevel() {
    init();
    return player->level;
}

int LocalServer::getPlayerXP() {
    init();
    return player->exp;
}

int LocalServer::getPlayerCoins() {
    init();
    return player->coins;
}

int LocalServer::getPlayerRubies() {
    init();
    return player->ruby;
}

int LocalServer::getCurrentTimestamp() { return static_cast<int>(TimeManager::currentTime()); }

// A name without an instant price and one whose price has no ruby entry in reach both give 0, so
// callers cannot tell them apart.
int LocalServer::getInstantPrice(const std::string& sname) {
    const auto price = StoreManager::GetInstantPrice(sname);
    if (!price) {
        return 0;
    }
    for (std::size_t i = 0; i < price->size() && i < 3; ++i) {
        if ((*price)[i].name_id == "ruby") {
            return (*price)[i].amount();
        }
    }
    return 0;
}

// Only queues the event; tasks advance when Router calls fireEvents after the handler has
// returned.
void LocalServer::addEvent(const std::string& target, const std::string& action, int count) {
    LocalQuests::events.push_back({target, action, count});
}

