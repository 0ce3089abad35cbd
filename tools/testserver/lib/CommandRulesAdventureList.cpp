// The adventure metas ("Adventures/get", "AdventuresEvents/get"), per player
// on the server's clock. rules.json's "adventure_meta" holds what every
// player reads alike: "adventures" (campaign islands in the server's order,
// {"id", "level"}), "materials", "settings", "locale", "collections"; its
// "events" the timed adventures ({"id", "level", "period", "reward"}). The
// player's part: each island's "completed"/"completed_ts", the profile's
// "adventures" (energy, bombs) and the two halves of the save check's key,
// "_tkn" and "_bzn", made once per player and kept (the save check takes
// them). "limited_1" runs in a window of the server's: it opened an hour
// before the player first asked, and lasts its "period".
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {
// Named apart: the folder's sources compile in batches.
namespace adventurelist {

using Json = nlohmann::json;
using namespace rulejson;

constexpr long long kLimitedOpenedBefore = 3600;

// The player's adventure record, its key made on first use from the uid so
// that two players hold different keys and a restart gives the same one.
Json& Record(RuleContext& context) {
    Json& record = context.player.adventureMeta;
    if (!record.is_object()) record = Json::object();
    if (!record.contains("tkn")) {
        unsigned long long hash = 1469598103934665603ull;
        for (const char c : context.request.Param("uid").value_or("guest")) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        }
        char text[32];
        std::snprintf(text, sizeof text, "k%012llx", hash & 0xffffffffffffull);
        record["tkn"] = text;
        record["bzn"] = static_cast<long long>(100000 + hash % 900000);
    }
    if (!record.contains("completed")) record["completed"] = Json::object();
    CommandRules::PlayedIslandsOf(context);
    return record;
}

void Completion(const Json& record, const std::string& id, Json& entry) {
    const Json& ts = Member(Member(record, "completed"), id);
    entry["completed"] = ts.is_number() && ts.get<long long>() > 0;
    entry["completed_ts"] = ts.is_number() ? ts.get<long long>() : 0;
    // Played to its end and not closed yet: its completion time alone.
    const Json& played = Member(Member(record, "played"), id);
    if (!entry["completed"].get<bool>() && played.is_number() && played.get<long long>() > 0) {
        entry["completed_ts"] = played.get<long long>();
    }
}

RuleResult Meta(RuleContext& context) {
    const Json& meta = Member(context.world.rules, "adventure_meta");
    Json& record = Record(context);
    Json adventures = Json::array();
    for (const Json& island : Member(meta, "adventures")) {
        if (!island.is_object()) continue;
        Json entry = {{"id", TextOf(Member(island, "id"))}, {"level", NumberOr(island, "level", 1)}};
        Completion(record, entry["id"].get<std::string>(), entry);
        adventures.push_back(std::move(entry));
    }
    // The wallet's own part: the answer's stamp adds coins and rubies.
    // The wallet as the last accepted save left it.
    Json wallet = Member(meta, "wallet");
    if (!wallet.is_object()) wallet = Json::object();
    for (const char* key : {"energy", "energy_ts", "bomb"}) {
        if (record.contains(key)) wallet[key] = record[key];
    }
    Json profile = {{"adventures", std::move(wallet)}};
    return RuleResult::Accept({{"adventures", std::move(adventures)},
                               {"materials", Member(meta, "materials")},
                               {"settings", Member(meta, "settings")},
                               {"locale", Member(meta, "locale")},
                               {"collections", Member(meta, "collections")},
                               {"collections_progress", Json::object()},
                               {"profile", std::move(profile)},
                               {"_tkn", record["tkn"]},
                               {"_bzn", record["bzn"]}});
}

RuleResult EventMeta(RuleContext& context) {
    const Json& meta = Member(context.world.rules, "adventure_meta");
    Json& record = Record(context);
    Json adventures = Json::array();
    for (const Json& event : Member(meta, "events")) {
        if (!event.is_object()) continue;
        const std::string id = TextOf(Member(event, "id"));
        Json entry = {{"id", id},
                      {"level", NumberOr(event, "level", 1)},
                      {"period", NumberOr(event, "period", 0)}};
        if (event.contains("reward")) entry["reward"] = event["reward"];
        Completion(record, id, entry);
        if (id == "limited_1") {
            if (!record.contains("limited_1_start")) record["limited_1_start"] = context.now - kLimitedOpenedBefore;
            const long long start = record["limited_1_start"].get<long long>();
            entry["ts_start"] = start;
            entry["ts_end"] = start + entry["period"].get<long long>();
        } else {
            entry["ts_start"] = 0;
            entry["ts_end"] = 0;
        }
        adventures.push_back(std::move(entry));
    }
    return RuleResult::Accept({{"adventures", std::move(adventures)},
                               {"materials", Member(meta, "event_materials")},
                               {"locale", Member(meta, "event_locale")}});
}

}  // namespace adventurelist
}  // namespace

void CommandRules::AddAdventureListRows(CommandRules& rules) {
    rules.Add("Adventures/get", adventurelist::Meta);
    rules.Add("AdventuresEvents/get", adventurelist::EventMeta);
}

std::string CommandRules::AdventureKeyOf(const PlayerState& player) {
    const nlohmann::json& record = player.adventureMeta;
    if (!record.is_object() || !record.contains("tkn")) return {};
    const auto text = [](const nlohmann::json& value) {
        return value.is_string() ? value.get<std::string>() : value.dump();
    };
    return text(record["tkn"]) + text(record["bzn"]);
}

}  // namespace testserver
