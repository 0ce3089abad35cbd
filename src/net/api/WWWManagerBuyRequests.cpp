// Shop purchases and purchases of missing items for rubies.

#include "src/farm/map/MapObjectsManager.h"
#include "src/farm/objects/DecorationLifeTimeBehaviour.h"
#include "src/net/api/WWWManager.h"

#include "src/services/PlatformUtilities.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <random>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "engine/data/StoredSettings.h"
#include "engine/net/Crypto.h"
#include "engine/net/DeviceInfo.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Url.h"
#include "src/adventure/travel/AdventureMainManager.h"
#include "src/core/Item.h"
#include "src/core/TimeManager.h"
#include "src/core/UserInfo.h"
#include "src/events/season/OutmapSeasonEventType1Behaviour.h"
#include "src/features/tutorial/TutorialManager.h"
#include "src/net/CheckInternetManager.h"
#include "src/net/EncryptHelper.h"
#include "src/net/ProfileManager.h"
#include "src/net/WWWRequestData.h"
#include "src/net/local/LocalServer.h"
#include "src/net/api/TimezoneConfig.h"
#include "src/sanctuary/SanctuaryManager.h"
#include "src/services/JSONUtilities.h"
#include "src/services/LocalizationManager.h"
#include "src/ui/UIManager.h"

#include "src/net/api/WWWManagerHelpers.h"
#include "src/farm/production/AutoBuildingBehaviour.h"
#include "src/farm/production/ProductionBehaviour.h"
#include "src/farm/objects/BaseMapObjectBehaviour.h"
#include "src/farm/production/BaseAnimalBehaviour.h"
#include "src/farm/production/FieldBehaviour.h"
#include "src/features/trade/MarketStandPlayerUIBehaviour.h"
#include "src/net/local/LocalPlayerMap.h"

using namespace WWWManagerHelpers;

// --- buy requests ---------------------------------------------------------------------------------

namespace {

// Keeps the order of the items, because the server pairs these amounts with the names in
// token_type by position. Amounts 2 and 5 become "2,5".
std::string JoinCounts(const std::vector<MainManager::Item>& items) {
    std::vector<std::string> counts;
    for (const MainManager::Item& item : items) {
        counts.push_back(std::to_string(item.amount()));
    }
    return JoinWith(counts, ",");
}

}  // namespace

// False while there is no main manager. A true result therefore also proves that
// MainManager::Singleton() is not null, and the animal requests read visiting_uid through it
// without a check of their own.
bool WWWManager::IsVisiting() {
    const MainManager* main = MainManager::Singleton();
    return main != nullptr && main->visiting != MainManager::Visiting::None;
}

void WWWManager::Buy(const std::vector<MainManager::Item>& items) {
    // Nothing to buy means no request at all.
    if (items.empty()) {
        engine::Log::Warning("WWWManager: a purchase of nothing is not sent");
        return;
    }
    // The caller has already taken the price of every item and credited
    // them all, so each is bought on the server too, wherever it stands in
    // the list: the tokens together by their own command, every other good
    // by one request of its own, as that command takes one material.
    std::vector<std::string> tokenIds;
    // Filled in the same loop as tokenIds, so an index means the same item in both lists and the
    // joined names and amounts line up.
    std::vector<MainManager::Item> tokens;
    for (const MainManager::Item& item : items) {
        if (item.name_id == "pet_token") {
            tokenIds.push_back(item.name_id);
            tokens.push_back(item);
        }
    }
    if (!tokens.empty()) {
        const std::string command = "Material/buy_tokens";
        SendMaterialPurchase(command, WithUid({FIELD_URL_PATH, command, "token_type", JoinWith(tokenIds, ","), "amount",
                                               JoinCounts(tokens)}));
    }
    for (const MainManager::Item& item : items) {
        // The tokens went out together above. Without this skip they would be bought a second
        // time, one by one.
        if (item.name_id == "pet_token") {
            continue;
        }
        // The material is named in the path and its amount in the count field. Items are not
        // merged, so the same name listed twice makes two requests, each with its own amount.
        const std::string command = "Material/buyforyourself/" + item.name_id;
        SendMaterialPurchase(command, WithUid({FIELD_URL_PATH, command, FIELD_COUNT, std::to_string(item.amount())}));
    }
}

void WWWManager::SendMaterialPurchase(const std::string& command, Values values) {
    // The handler runs after this method has returned, so it holds its own copy of the text
    // instead of the reference to the caller's string.
    const std::string failedUrl = command;
    // The rubies were taken and the goods credited before the request went
    // out; a refusal (short of rubies by the server's count, or any other)
    // means the server kept neither, so the player's state is fetched again
    // instead of keeping a credit the server never gave.
    Coroutine(&WWWManager::CallbackBase,
              {.failure =
                   [failedUrl](const engine::JSONNode& answer) {
                       // "not enought founds" and every other refusal alike:
                       // the error window tells it and the farm is fetched again.
                       WWWRequestManager::Singleton().StartSynchronize(failedUrl, answer.ToString());
                   },
               .repeatTrue =
                   [] {
                       // This handler receives no answer, so there are no sections to apply and
                       // the null node returns at once. What the purchase changed is read back by
                       // loading the inventory.
                       CallbackBase(engine::JSONNode(nullptr));
                       WWWManager::Singleton().LoadInventory(nullptr, true, false);
                   }},
              std::move(values));
}

// Sends the purchase of one thing, with or without a place on the map. Plants are merely gathered
// here. For the rest the query is built in pieces that depend on the type, and then goes through
// the local server for fields and production, or straight out for other types.
void WWWManager::Buy(const std::string& name_id, const std::optional<BuyMapObject>& mapObject,
                     const std::vector<std::uint64_t>& movings, bool inventory) {
    const std::string type = MainManager::GetNameType(name_id);
    if (type == "agro") {
        // Each planted plot adds its server id to the list, while the plant's name is a single
        // field that the latest call sets. Three plots sown with one plant leave three ids and one
        // name. A plot without a server id is not added. The return comes before any moving is
        // held, so there is nothing to release for plants.
        if (mapObject) {
            if (auto serverId = GetServerId(mapObject->mapId)) {
                m_BuyPlantServerIds.push_back(std::move(*serverId));
            }
        }
        m_BuyPlantNameId = name_id;
        return;
    }
    HoldMovings(movings);
    // The object is locked before the request leaves, so the player cannot act on something the
    // server has not confirmed. CallbackBuy unlocks it.
    if (mapObject) {
        BaseMapObjectBehaviour::SetInteractable(mapObject->mapId, false);
    }
    const std::string serverName = GetNameId_Server(mapObject ? mapObject->nameId : name_id);
    // A purchase without a map object falls back to 0 and 0, and the general branch below still
    // sends those as its x and y.
    const engine::Vector2Int coords =
        mapObject ? GetCoordinates_Server(mapObject->tile.x, mapObject->tile.y, mapObject->nameId, mapObject->rotated)
                  : engine::Vector2Int{0, 0};
    // The current time as text names this purchase. It travels as temp_id and also forms the key
    // of the temporary entry in the local map.
    const std::string tempId = engine::Crypto::DoubleToText(TimeManager::currentTime());
    Values values;
    // Each kind states its place differently. A field sends one text such as "12:7", a resource
    // has no place, and other goods send x and y as separate fields.
    if (type == "field") {
        values = WithUid({FIELD_URL_PATH, "Shop/buy_plots", "coords",
                          std::to_string(coords.x) + ":" + std::to_string(coords.y)});
    } else if (type == "resource") {
        values = WithUid({FIELD_URL_PATH, "Shop/buy_product", FIELD_SNAME, serverName});
    } else {
        values = WithUid({FIELD_URL_PATH, "Shop/buy_product", FIELD_SNAME, serverName, FIELD_X,
                          std::to_string(coords.x), FIELD_Y, std::to_string(coords.y)});
        // The age is read from the name_id argument, not from the server name sent beside it. The
        // adult and from_sklad marks are added for this general branch and not for fields or
        // resources.
        if (BaseAnimalBehaviour::GetAge(name_id) == BaseAnimalBehaviour::Age::Adult) {
            values.insert(values.end(), {"adult", "1"});
        }
        if (inventory) {
            values.insert(values.end(), {"from_sklad", "1"});
        }
    }
    // The rotation goes with any purchase that has a map object, fields and resources included.
    if (mapObject) {
        values.insert(values.end(), {"corner", mapObject->rotated ? "1" : "0"});
    }
    values.insert(values.end(), {"temp_id", tempId});
    // Taken while values is still whole, as it is moved into the request below. The error window
    // shows this text if the answer lacks the product.
    const std::string keptQuery = Wrap(values);
    const std::string tempKey = "temp_" + tempId;
    // Runs when the answer comes, so everything it needs is captured by value. It first ends the
    // moves, then settles the bought object, then applies the common sections, and drops the
    // temporary entry last.
    Callback purchase = [movings, mapObject, keptQuery, tempKey](const engine::JSONNode& answer) {
        WWWManager& self = WWWManager::Singleton();
        if (!movings.empty()) {
            CallbackMoving(movings);
        }
        if (mapObject) {
            // An answer that is there but has no Product is shown as a server error. A null answer
            // raises no window. CallbackBuy is called in both cases, so the object is unlocked
            // either way.
            if (answer.Exists() && !answer.IsNull() && !answer.HasKey("Product")) {
                if (UIManager* ui = UIManager::Singleton()) {
                    ui->ShowErroUI(UIManager::ErrorCode::Server_False, keptQuery, answer.ToString(), std::nullopt,
                                   UIManager::SyncType::Default);
                }
            }
            self.CallbackBuy(answer, *mapObject);
        }
        CallbackBase(answer);
        if (LocalServer::map) {
            LocalServer::map->removeMapItem(tempKey);
        }
    };
    // These two types return before the temporary entry is added below, so no temp key is
    // registered for them here.
    if (type == "field" || type == "production") {
        LocalServerCoroutine(type, std::move(purchase), false, std::move(values));
        return;
    }
    // The map is used on the next line without a check, so init has to come first. The entry is
    // added before the request starts, because the answer handler removes it under the same key.
    LocalServer::init();
    LocalServer::map->addItem(tempKey, serverName);
    Coroutine(std::move(purchase), {.reactToRepeatedTrue = Reaction::Sync}, std::move(values));
}

void WWWManager::Buy_Newspaper(const std::string& uid, int order_id, bool throughtNewspaperAd, Action accepted,
                               Action refused) {
    std::string command = "Market/purchase";
    // The virtual neighbour has a command of its own, made by adding an underscore and its uid in
    // lower case. The owner_uid field still carries the uid unchanged. The lambda takes an
    // unsigned char because tolower is undefined for negative values.
    if (uid == VIRTUAL_NEIGHBOR_UID) {
        std::string lower = uid;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        command += "_" + lower;
    }
    // The client counts slots from 0 and the server from 1, so order 0 is sent as slot 1.
    Values values = WithUid({FIELD_URL_PATH, command, "owner_uid", uid, FIELD_SLOT_ID, std::to_string(order_id + 1)});
    if (throughtNewspaperAd) {
        values.insert(values.end(), {"newspaper_ads", "1"});
    }
    // The goods are the buyer's once: whichever of the answer and the resent
    // copy's "already done" comes first.
    auto once = std::make_shared<Action>(std::move(accepted));
    const auto credit = [once] {
        // The action is moved out and the shared one cleared before the call. A moved-from
        // function may still hold something, so the clearing is what makes a second credit do
        // nothing, even one that comes from inside the action.
        if (*once) {
            const Action action = std::move(*once);
            *once = {};
            action();
        }
    };
    // A caller that passes no refusal handler gets one that does nothing, so FailedThenSync is
    // given something it can call.
    SendOptions options = FailedThenSync(refused ? std::move(refused) : Action([] {}));
    // The goods bought are those shown now: by the time a resent copy is
    // answered the window may show another stand, or none.
    const std::optional<MainManager::Item> goods = MarketStandPlayerUIBehaviour::OrderItem(order_id);
    // There is no answer to read the goods from, so the item noted above is added to the local
    // inventory here. If the slot held none, the inventory stays as it is, yet the caller's action
    // still runs.
    options.repeatTrue = [goods, credit] {
        if (goods) {
            ChangeLocalInventory(goods->name_id, goods->amount());
        }
        credit();
    };
    Coroutine(
        [credit](const engine::JSONNode& answer) {
            // The common sections are applied first, so the caller's action already works with the
            // updated state.
            CallbackBase(answer);
            // A held request's empty answer sold nothing.
            if (answer.Exists() && !answer.IsNull()) {
                credit();
            }
        },
        std::move(options), std::move(values));
}

// Settles a bought map object once its answer is in: stores its server id, hands the server's data
// to the object by its tag, and makes it interactable again.
void WWWManager::CallbackBuy(const engine::JSONNode& answer, const BuyMapObject& mapObject) {
    const engine::JSONNode product = answer["Product"];
    // The client made up mapId when the object was placed. Here it is paired with the id the
    // server gave, and without a product no pair is stored.
    if (product.Exists() && !product.IsNull()) {
        map_id_server_id[mapObject.mapId] = product["id"].Value();
    }
    // The object of each kind takes from the answer what the server decided.
    if (mapObject.tag == "AutoBuilding") {
        // The object may have left the map while the request was under way, so the lookup can give
        // null. This kind gets the product node as it is, whereas production below is called with
        // an existing one alone.
        if (auto* building = MapObjectsManager::GetMapObject<AutoBuildingBehaviour>(mapObject.mapId)) {
            building->OnBought(product);
        }
    } else if (mapObject.tag == "Production") {
        if (auto* production = MapObjectsManager::GetMapObject<ProductionBehaviour>(mapObject.mapId);
            production != nullptr && product.Exists() && !product.IsNull()) {
            production->OnBought(product, answer["profile"]["unlock_slot"]);
        }
    } else if (mapObject.tag == "Decoration") {
        // A decoration of limited life lives its whole life from the purchase on.
        if (auto* lifeTime = MapObjectsManager::GetMapObject<DecorationLifeTimeBehaviour>(mapObject.mapId)) {
            lifeTime->OnBought(product["build_ts"].AsDouble());
        }
    }
    // Undoes the lock set in Buy. It stands outside the branches, so it also runs for other tags
    // and for an answer without a product; otherwise the object would stay locked.
    BaseMapObjectBehaviour::SetInteractable(mapObject.mapId, true);
}

void WWWManager::CallbackBuy_Plants(const engine::JSONNode& answer) {
    // The keys of plot are server ids and the values hold the drops of each plot.
    for (const auto& [serverId, drops] : answer["plot"].Children()) {
        const std::string rdrop = drops["rdrop"].Value();
        const std::string tdrop = drops["tdrop"].Value();
        // Skipped when both drops are empty. If one is set, both texts are passed on, the empty
        // one included.
        if (rdrop.empty() && tdrop.empty()) {
            continue;
        }
        const std::uint64_t mapId = GetClientMapId(serverId);
        // Zero means that no client object belongs to this server id, so there is no field to give
        // the drops to.
        if (mapId != 0) {
            FieldBehaviour::SetPlantDrops(mapId, rdrop, tdrop);
        }
    }
    CallbackBase(answer);
}
