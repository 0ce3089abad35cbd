#include "tests/net/local/FarmAgreement.h"

#include <algorithm>
#include <set>
#include <utility>

#include "src/core/TimeManager.h"
#include "src/net/WWWRepeatRequestManager.h"
#include "src/net/WWWRequestManager.h"
#include "src/net/api/WWWManager.h"
#include "src/net/local/LocalServer.h"

namespace farmagreement {

namespace {

using Values = WWWManager::Values;

// The fields of a map item the server's map section carries for its kind,
// as the local copy reads them from it.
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
        return {"sname", "x", "y", "ts", "queue"};
    }
    return {"sname", "x", "y"};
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

std::string Text(bool value) { return value ? "true" : "false"; }

}  // namespace

std::ostream& operator<<(std::ostream& os, const Difference& difference) {
    return os << "[" << difference.step << "] " << difference.field << ": local " << difference.mirror << ", server "
              << difference.server;
}

FarmAgreement::FarmAgreement(testserver::TestServer& server, std::string uid, Pumping pump)
    : server_(server), uid_(std::move(uid)), pump_(std::move(pump)) {}

std::function<void(const engine::JSONNode&)> FarmAgreement::Recorder() {
    ++sent_;
    return [this](const engine::JSONNode& answer) {
        heard.push_back(answer);
        heardLocal.push_back(WWWManager::Singleton().isCallbackFromLocal);
        ++answered_;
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
    level_ = answer["profile"]["level"].AsInt();
    return true;
}

bool FarmAgreement::LoadCatalogue() {
    bool done = false;
    WWWManager::Singleton().Coroutine([&](const engine::JSONNode&) { done = true; },
                                      Values{"uid", uid_, "url_path", "Shop/get"});
    return pump_([&] { return done; }) && LocalServer::shop && LocalServer::shop->items.size() > 0;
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
    WWWManager::Singleton().SliceHandlerBase("Agrobatch/work", ids, Recorder(), "agro", std::nullopt, "", "", "", 0, 0);
}

void FarmAgreement::HarvestTrees(const std::vector<std::string>& keys) {
    std::vector<std::string> ids = keys;
    WWWManager::Singleton().SliceHandlerBase("Treebatch/work", ids, Recorder(), "tree", std::nullopt, "", "", "", 0, 0);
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

void FarmAgreement::Road(const std::string& requestName, const std::vector<std::string>& values) {
    WWWManager::Singleton().LocalServerCoroutine(requestName, Recorder(), false, values);
}

void FarmAgreement::ReloadStorage() { WWWManager::Singleton().LoadInventory(Recorder(), false, false); }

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
           !WWWRepeatRequestManager::Singleton().HasRepeatRequests();
}

std::vector<Difference> FarmAgreement::Compare(const std::string& step) const {
    std::vector<Difference> found;
    const auto differ = [&](const std::string& field, const std::string& mirror, const std::string& server) {
        if (mirror != server) {
            found.push_back({step, field, mirror, server});
        }
    };
    const testserver::TestServer::Holdings holdings = server_.PlayerHoldings(uid_);
    const LocalPlayerProfile& player = *LocalServer::player;
    differ("coins", std::to_string(player.coins), std::to_string(holdings.coins));
    differ("ruby", std::to_string(player.ruby), std::to_string(holdings.ruby));
    differ("exp", std::to_string(player.exp), std::to_string(holdings.exp));
    // The stand-in keeps the level the world gives the player.
    differ("level", std::to_string(player.level), std::to_string(level_));

    std::set<std::string> items;
    for (const auto& [name, unused] : LocalServer::inventory->items) {
        items.insert(name);
    }
    for (const auto& [name, unused] : holdings.items) {
        // Flags are profile counters the stand-in keeps with the items; no storage holds them.
        if (name.rfind("flag_", 0) != 0) {
            items.insert(name);
        }
    }
    for (const std::string& name : items) {
        differ("inventory." + name, std::to_string(LocalServer::inventory->getCount(name)),
               std::to_string(holdings.Count(name)));
    }

    // The server's map read by the copy's own reader, as a reload would read it.
    engine::JSONNode serverItems = engine::JSONNode::Object();
    for (const std::string& key : server_.PlayerFarm(uid_).placed) {
        serverItems.Add(key, engine::JSONNode::Parse(server_.PlayerMapItem(uid_, key)));
    }
    LocalPlayerMap serverMap;
    serverMap.updateData(serverItems);
    std::set<std::string> keys;
    for (const auto& [key, unused] : LocalServer::map->main) {
        // A bought object's stand-in record while its request is under way.
        if (key.rfind("temp_", 0) != 0) {
            keys.insert(key);
        }
    }
    for (const auto& [key, unused] : serverMap.main) {
        keys.insert(key);
    }
    for (const std::string& key : keys) {
        const LocalPlayerMapItem* mirror = LocalServer::map->main.Find(key);
        const LocalPlayerMapItem* server = serverMap.main.Find(key);
        if (mirror == nullptr || server == nullptr) {
            differ("map." + key, mirror ? "held" : "absent", server ? "held" : "absent");
            continue;
        }
        const engine::JSONNode mine = mirror->toJSON();
        const engine::JSONNode theirs = server->toJSON();
        for (const std::string& field : FieldsOfKind(server->sname)) {
            differ("map." + key + "." + field, mine[field].ToString(), theirs[field].ToString());
        }
    }
    return found;
}

std::vector<Difference> FarmAgreement::CompareAnswers(const std::string& step, std::size_t answeredBefore) const {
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
    for (const Step& step : steps) {
        heard.clear();
        heardLocal.clear();
        const std::size_t answeredBefore = server_.AnsweredCount();
        step.act(*this);
        // Settled for a few frames in a row: a resend starts a frame after
        // the refusal it answers.
        int calm = 0;
        if (!pump_([&] {
                calm = Settled() ? calm + 1 : 0;
                return calm >= 5;
            })) {
            unexpected.push_back({step.name, "settled", "busy", "settled"});
            continue;
        }
        std::vector<Difference> found = Compare(step.name);
        for (Difference& difference : CompareAnswers(step.name, answeredBefore)) {
            found.push_back(std::move(difference));
        }
        std::set<std::string> seen;
        for (const Difference& difference : found) {
            seen.insert(difference.field);
            if (std::find(step.expected.begin(), step.expected.end(), difference.field) == step.expected.end()) {
                unexpected.push_back(difference);
            }
        }
        for (const std::string& field : step.expected) {
            if (!seen.contains(field)) {
                unexpected.push_back({step.name, field, "expected to differ", "agreed"});
            }
        }
    }
    return unexpected;
}

}  // namespace farmagreement
