#include "tests/net/local/FarmAgreement.h"

#include <fnmatch.h>

#include <algorithm>
#include <set>
#include <utility>

#include "src/core/TimeManager.h"
#include "src/farm/storage/StoragesManager.h"
#include "src/net/ProfileManager.h"
#include "src/net/ProfileManagerData.h"
#include "src/net/WWWRepeatRequestManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/net/local/LocalServer.h"

namespace farmagreement {

namespace {

using Values = WWWManager::Values;

// Every leaf of a JSON node under its path: "a.b" for objects, "a[0]" for arrays.
void Flatten(const std::string& path, const engine::JSONNode& node, Fields& out) {
    if (node.IsObject()) {
        for (const auto& [key, child] : node.Children()) {
            Flatten(path + "." + key, child, out);
        }
        return;
    }
    if (node.IsArray()) {
        out[path] = std::to_string(node.Count()) + " entries";
        std::size_t i = 0;
        for (const auto& [unused, child] : node.Children()) {
            Flatten(path + "[" + std::to_string(i++) + "]", child, out);
        }
        return;
    }
    out[path] = node.ToString();
}

// The fields of a map item the map reader takes for its kind, so that a
// reload carries them.
std::vector<std::string> FieldsOfKind(const std::string& sname) {
    if (sname == "agro_plot") {
        return {"sname", "seed_sname", "rdrop", "ts"};
    }
    const std::string kind = sname.substr(0, sname.find('_'));
    if (kind == "tree") {
        return {"sname", "x", "y", "plvl", "sub", "ts"};
    }
    if (kind == "animal") {
        return {"sname", "x", "y", "plvl", "sub", "ts", "collected", "lvl", "rand"};
    }
    if (kind == "building") {
        return {"sname", "x", "y", "ts", "queue", "build_complete_ts"};
    }
    return {"sname", "x", "y"};
}

// A map as the copy holds it, the fields of each item its kind carries.
void MapFields(const LocalPlayerMap& map, Fields& out) {
    for (const auto& [key, item] : map.main) {
        // A bought object's stand-in record while its request is under way.
        if (key.rfind("temp_", 0) == 0) {
            continue;
        }
        out["map." + key] = "held";
        const engine::JSONNode fields = item.toJSON();
        for (const std::string& field : FieldsOfKind(item.sname)) {
            if (field != "queue") {
                Flatten("map." + key + "." + field, fields[field], out);
                continue;
            }
            // A free slot and a missing one are the same: the reader adds
            // free slots of its own to what the server lists.
            for (const auto& [slot, run] : fields["queue"].Children()) {
                if (!run["sname"].Value().empty() || run["ts"].AsInt() != 0) {
                    Flatten("map." + key + ".queue." + slot, run, out);
                }
            }
        }
    }
}

// An order board, slots and pool, each order as the copy writes it.
void DeskFields(const LocalOrderDesk& desk, Fields& out) {
    for (const auto& [key, order] : desk.list) {
        Flatten("orders.list." + key, order.toJSON(), out);
    }
    engine::JSONNode pool = engine::JSONNode::Array();
    for (const LocalOrderDeskItem& order : desk.pool) {
        pool.Add(order.toJSON());
    }
    Flatten("orders.pool", pool, out);
}

// A field the server's state does not hold: nothing to compare it with.
const std::string kNotKept = "(not kept by the server)";

bool IsCount(const std::string& field) {
    return field.rfind("inventory.", 0) == 0 || field.rfind("storage.", 0) == 0;
}

// A "Drop" list as totals: experience under "exp", items by name.
std::map<std::string, int> DropTotals(const engine::JSONNode& drops) {
    std::map<std::string, int> totals;
    for (const auto& [unused, entry] : drops.Children()) {
        const std::string name = entry.HasKey("material") ? entry["material"].Value() : "exp";
        totals[name] += entry["count"].AsInt();
    }
    return totals;
}

std::string Text(bool value) {
    return value ? "true" : "false";
}

}  // namespace

std::ostream& operator<<(std::ostream& os, const Difference& difference) {
    return os << "[" << difference.step << "] " << difference.field << ": client " << difference.mirror
              << ", server " << difference.server;
}

std::vector<Difference> Differences(const std::string& step, const Fields& mirror, const Fields& server,
                                    const std::string& prefix) {
    std::vector<Difference> found;
    std::set<std::string> fields;
    for (const auto& [field, unused] : mirror) {
        fields.insert(field);
    }
    for (const auto& [field, unused] : server) {
        fields.insert(field);
    }
    const auto value = [](const Fields& side, const std::string& field) {
        const auto it = side.find(field);
        return it != side.end() ? it->second : IsCount(field) ? std::string("0") : std::string("absent");
    };
    // An item one side lacks is one difference, not one per field.
    std::set<std::string> lacking;
    for (const std::string& field : fields) {
        if (field.rfind("map.", 0) == 0 && std::count(field.begin(), field.end(), '.') == 1 &&
            value(mirror, field) != value(server, field)) {
            lacking.insert(field + ".");
        }
    }
    for (const std::string& field : fields) {
        const bool ofLacking = std::any_of(lacking.begin(), lacking.end(), [&field](const std::string& item) {
            return field.rfind(item, 0) == 0;
        });
        const std::string left = value(mirror, field);
        const std::string right = value(server, field);
        if (!ofLacking && right != kNotKept && left != right) {
            found.push_back({step, prefix + field, left, right});
        }
    }
    return found;
}

FarmAgreement::FarmAgreement(testserver::TestServer& server, std::string uid, Pumping pump)
    : server_(server), uid_(std::move(uid)), pump_(std::move(pump)) {}

std::function<void(const engine::JSONNode&)> FarmAgreement::Recorder() {
    ++sent_;
    return [this](const engine::JSONNode& answer) {
        heard.push_back(answer);
        heardLocal.push_back(WWWManager::Singleton().isCallbackFromLocal);
        ++answered_;
        // What every builder's callback ends with: the answer's profile for
        // the wallet shown, its events and sections.
        WWWManager::CallbackBase(answer);
    };
}

bool FarmAgreement::Synchronise() {
    bool done = false;
    engine::JSONNode answer;
    // The answer passes the client's merge on arrival (profile, map); the
    // rest is what the error window's fix applies after a re-synchronisation.
    WWWManager::Singleton().Coroutine(
        [&](const engine::JSONNode& received) {
            answer = received;
            done = true;
        },
        Values{"uid", uid_, "url_path", "Sync/start"});
    if (!pump_([&] { return done; })) {
        return false;
    }
    LocalServer::UpdateDataFromSync(answer);
    // The wallet as a load sets it: with the new coin counter only a load
    // sets the balances, the client's own bookkeeping moves them between.
    ProfileManager::SetData(ProfileManager::Data(answer["profile"], true));
    walletLoaded_ = true;
    return true;
}

bool FarmAgreement::LoadCatalogue() {
    bool done = false;
    WWWManager::Singleton().Coroutine([&](const engine::JSONNode&) { done = true; },
                                      Values{"uid", uid_, "url_path", "Shop/get"});
    return pump_([&] { return done; }) && LocalServer::shop && LocalServer::shop->items.size() > 0;
}

bool FarmAgreement::LoadOrders() {
    bool done = false;
    WWWManager::Singleton().LoadOrdersBoard([&done](const engine::JSONNode&) { done = true; }, false, "");
    return pump_([&] { return done; }) && !LocalServer::orders->list.empty();
}

std::uint64_t FarmAgreement::MapIdOf(const std::string& serverKey) {
    auto [it, added] = mapIds_.try_emplace(serverKey, 9000 + mapIds_.size());
    if (added) {
        WWWManager::Singleton().map_id_server_id[it->second] = serverKey;
    }
    return it->second;
}

void FarmAgreement::HarvestFields(const std::vector<std::string>& keys) {
    std::vector<std::string> ids = keys;
    WWWManager::Singleton().SliceHandlerBase("Agrobatch/work", ids, Recorder(), "agro", std::nullopt, "", "",
                                             "", 0, 0);
}

void FarmAgreement::HarvestTrees(const std::vector<std::string>& keys) {
    std::vector<std::string> ids = keys;
    WWWManager::Singleton().SliceHandlerBase("Treebatch/work", ids, Recorder(), "tree", std::nullopt, "", "",
                                             "", 0, 0);
}

void FarmAgreement::Feed(const std::string& key) {
    const std::uint64_t id = MapIdOf(key);
    WWWManager::Singleton().Feed_Animal(id, Recorder(), std::nullopt);
}

void FarmAgreement::Collect(const std::string& key) {
    const std::uint64_t id = MapIdOf(key);
    WWWManager::Singleton().Collect_Animal(id, Recorder(), false, false, std::nullopt);
}

void FarmAgreement::Exchange(const std::string& key) {
    const std::uint64_t id = MapIdOf(key);
    WWWManager::Singleton().Exchange_Animal(id, Recorder());
}

void FarmAgreement::OrderBonus(int slotIndex) {
    WWWManager::Singleton().Complete_OrdersBoard(slotIndex, Recorder());
}

void FarmAgreement::CancelOrder(int slotIndex) {
    WWWManager::Singleton().Cancel_OrdersBoard(slotIndex, Recorder());
}

void FarmAgreement::Road(const std::string& requestName, const std::vector<std::string>& values) {
    WWWManager::Singleton().LocalServerCoroutine(requestName, Recorder(), false, values);
}

void FarmAgreement::ReloadStorage() {
    ++sent_;
    storagesReloaded_ = true;
    StoragesManager::UpdateData([this] { ++answered_; }, false);
}

bool FarmAgreement::SendReal(const std::vector<std::string>& values) {
    bool done = false;
    const auto heard = [&done](const engine::JSONNode&) { done = true; };
    WWWManager::Singleton().Coroutine(heard, {.failure = heard}, values);
    return pump_([&] { return done; });
}

void FarmAgreement::AdvanceTime(long long seconds) {
    server_.AdvanceTime(seconds);
    TimeManager::SyncServerTime(
        engine::JSONNode::Parse("{\"start_ms\": " + std::to_string(server_.Now() * 1000) + "}"));
}

bool FarmAgreement::Settled() const {
    WWWRequestManager& manager = WWWRequestManager::Singleton();
    return answered_ >= sent_ && manager.listActiveRequests.empty() && manager.HeldBeforeSendCount() == 0 &&
           !WWWRepeatRequestManager::Singleton().HasRepeatRequests() && !StoragesManager::isUpdating();
}

Fields FarmAgreement::MirrorFields() const {
    Fields fields;
    const LocalPlayerProfile& player = *LocalServer::player;
    fields["coins"] = std::to_string(player.coins);
    fields["ruby"] = std::to_string(player.ruby);
    fields["exp"] = std::to_string(player.exp);
    fields["level"] = std::to_string(player.level);
    for (const auto& [name, count] : LocalServer::inventory->items) {
        fields["inventory." + name] = std::to_string(count);
    }
    MapFields(*LocalServer::map, fields);
    DeskFields(*LocalServer::orders, fields);
    return fields;
}

Fields FarmAgreement::ClientFields() const {
    // Experience and level follow every answer's profile; the balances are
    // the game's own bookkeeping between loads, which the builders'
    // recorders here do not run: they are compared after a load.
    Fields fields{{"wallet.exp", std::to_string(ProfileManager::xp())},
                  {"wallet.level", std::to_string(ProfileManager::level())}};
    if (walletLoaded_) {
        fields["wallet.coins"] = std::to_string(ProfileManager::coins());
        fields["wallet.ruby"] = std::to_string(ProfileManager::rubies());
    }
    // Between reloads the storages move by the game's own handling of the
    // drops (icons flying to the counters), which the builders' recorders
    // here do not run: they are compared after a reload.
    if (storagesReloaded_) {
        const StoragesManager::Data data = StoragesManager::data();
        for (const auto* list : {&data.silo, &data.barn, &data.consumables, &data.decorations, &data.lures}) {
            for (const MainManager::Item& item : *list) {
                fields["storage." + item.name_id] = std::to_string(item.amount());
            }
        }
    }
    return fields;
}

Fields FarmAgreement::ServerFields() const {
    Fields fields;
    const testserver::TestServer::Holdings holdings = server_.PlayerHoldings(uid_);
    fields["coins"] = std::to_string(holdings.coins);
    fields["ruby"] = std::to_string(holdings.ruby);
    fields["exp"] = std::to_string(holdings.exp);
    fields["level"] = std::to_string(holdings.level);
    for (const auto& [name, count] : holdings.items) {
        // Flags are profile counters the stand-in keeps with the items; no storage holds them.
        if (name.rfind("flag_", 0) != 0) {
            fields["inventory." + name] = std::to_string(count);
        }
    }
    // The server's map and board read by the copy's own readers, as a reload would read them.
    engine::JSONNode serverItems = engine::JSONNode::Object();
    for (const std::string& key : server_.PlayerFarm(uid_).placed) {
        serverItems.Add(key, engine::JSONNode::Parse(server_.PlayerMapItem(uid_, key)));
    }
    LocalPlayerMap serverMap;
    serverMap.updateData(serverItems);
    MapFields(serverMap, fields);
    for (const auto& [key, raw] : serverItems.Children()) {
        // The map reader stamps its own time on every record; the server's
        // is the one a building's answer carries, when the server keeps one.
        if (fields.contains("map." + key + ".build_complete_ts")) {
            fields["map." + key + ".build_complete_ts"] =
                raw.HasKey("build_complete_ts") ? std::to_string(raw["build_complete_ts"].AsInt()) : kNotKept;
        }
    }
    LocalOrderDesk desk;
    desk.orderDeskDataUpdate(engine::JSONNode::Parse(server_.PlayerOrderDesk(uid_)));
    DeskFields(desk, fields);
    return fields;
}

std::vector<Difference> FarmAgreement::Compare(const std::string& step) const {
    const Fields server = ServerFields();
    std::vector<Difference> found = Differences(step, MirrorFields(), server);
    Fields shown;
    const Fields client = ClientFields();
    for (const auto& [field, value] : client) {
        if (field.rfind("wallet.", 0) == 0) {
            shown[field] = server.at(field.substr(std::string("wallet.").size()));
        }
    }
    if (storagesReloaded_) {
        for (const auto& [field, value] : server) {
            if (field.rfind("inventory.", 0) == 0) {
                const std::string name =
                    WWWManager::GetNameId_Client(field.substr(std::string("inventory.").size()));
                if (StoragesManager::GetStorageNumber(name) >= 0) {
                    shown["storage." + name] = value;
                }
            }
        }
    }
    for (Difference& difference : Differences(step, client, shown)) {
        found.push_back(std::move(difference));
    }
    return found;
}

std::vector<Difference> FarmAgreement::CompareAnswers(const std::string& step,
                                                      std::size_t answeredBefore) const {
    std::vector<Difference> found;
    if (heard.size() != 1 || !heardLocal[0] || !heard[0].IsObject()) {
        return found;
    }
    const engine::JSONNode& local = heard[0];
    // The newest real answer of the step with a status, and with drops.
    engine::JSONNode status;
    engine::JSONNode drop;
    for (const std::string& body : server_.AnswersSince(answeredBefore)) {
        const engine::JSONNode answer = engine::JSONNode::Parse(body);
        if (answer.HasKey("status")) {
            status = answer["status"];
        }
        if (answer.HasKey("Drop")) {
            drop = answer["Drop"];
        }
    }
    const bool realAnswered = status.Exists();
    const std::string localStatus = local.HasKey("status") ? Text(local["status"].AsBool()) : "none";
    const std::string realStatus = realAnswered ? Text(status.AsBool()) : "none";
    if (localStatus != realStatus) {
        found.push_back({step, "answer.status", localStatus, realStatus});
    }
    const bool realDrop = drop.Exists();
    const std::map<std::string, int> mine = DropTotals(local["Drop"]);
    const std::map<std::string, int> theirs = realDrop ? DropTotals(drop) : std::map<std::string, int>{};
    std::set<std::string> names;
    for (const auto& [name, unused] : mine) {
        names.insert(name);
    }
    for (const auto& [name, unused] : theirs) {
        names.insert(name);
    }
    for (const std::string& name : names) {
        const auto a = mine.find(name);
        const auto b = theirs.find(name);
        const std::string left = a == mine.end() ? "none" : std::to_string(a->second);
        const std::string right = b == theirs.end() ? "none" : std::to_string(b->second);
        if (left != right) {
            found.push_back({step, "answer.Drop." + name, left, right});
        }
    }
    return found;
}

std::vector<Difference> FarmAgreement::Run(const std::vector<Step>& steps) {
    std::vector<Difference> unexpected;
    // A row names a field exactly or by a pattern ("map.*.rdrop").
    const auto matches = [](const std::string& pattern, const std::string& field) {
        return ::fnmatch(pattern.c_str(), field.c_str(), 0) == 0;
    };
    const auto judge = [&](const std::vector<Difference>& found, const std::vector<std::string>& allowed,
                           const std::vector<std::string>& shown, const std::string& step,
                           const std::string& prefix) {
        std::set<std::string> seen;
        for (const Difference& difference : found) {
            const std::string field = difference.field.substr(prefix.size());
            bool known = false;
            for (const std::string& pattern : allowed) {
                if (matches(pattern, field)) {
                    seen.insert(pattern);
                    known = true;
                }
            }
            if (!known) {
                unexpected.push_back(difference);
            }
        }
        for (const std::string& pattern : shown) {
            if (!seen.contains(pattern)) {
                unexpected.push_back({step, prefix + pattern, "expected to differ", "agreed"});
            }
        }
    };
    for (const Step& step : steps) {
        heard.clear();
        heardLocal.clear();
        storagesReloaded_ = false;
        const std::size_t answeredBefore = server_.AnsweredCount();
        // The client's clock runs on with the frames the transfers take:
        // each row starts with both clocks at one whole second, a second on.
        AdvanceTime(1);
        step.act(*this);
        // The local answers are made inside the builders' calls: the prediction.
        const Fields prediction = MirrorFields();
        // Settled for a few frames in a row: a resend starts a frame after
        // the refusal it answers.
        int calm = 0;
        if (!pump_([&] {
                calm = Settled() ? calm + 1 : 0;
                return calm >= 5;
            })) {
            // What the server answered meanwhile, to tell a refusal from a silence.
            std::string bodies;
            for (const std::string& body : server_.AnswersSince(answeredBefore)) {
                bodies += " " + body.substr(0, 200);
            }
            unexpected.push_back(
                {step.name, "settled",
                 "busy (" + std::to_string(sent_ - answered_) + " without their answer;" + bodies + ")",
                 "settled"});
            continue;
        }
        for (std::size_t i = 0; i < heardLocal.size(); ++i) {
            if (heardLocal[i] != step.local) {
                unexpected.push_back({step.name, "answer.local", Text(heardLocal[i]), Text(step.local)});
            }
        }
        // Each builder's callback runs once.
        if (answered_ > sent_) {
            unexpected.push_back(
                {step.name, "callbacks", std::to_string(answered_ - sent_) + " more than sent", "one each"});
            answered_ = sent_;
        }
        const Fields server = ServerFields();
        std::vector<std::string> allowed = step.predicted;
        allowed.insert(allowed.end(), step.after.begin(), step.after.end());
        allowed.insert(allowed.end(), step.tolerated.begin(), step.tolerated.end());
        judge(Differences(step.name, prediction, server, "predicted "), allowed, step.predicted, step.name,
              "predicted ");
        std::vector<Difference> found = Compare(step.name);
        for (Difference& difference : CompareAnswers(step.name, answeredBefore)) {
            found.push_back(std::move(difference));
        }
        std::vector<std::string> afterAllowed = step.after;
        afterAllowed.insert(afterAllowed.end(), step.tolerated.begin(), step.tolerated.end());
        judge(found, afterAllowed, step.after, step.name, "");
        walletLoaded_ = false;
    }
    return unexpected;
}

}  // namespace farmagreement
