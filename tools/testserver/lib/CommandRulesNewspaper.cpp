// The newspaper: each player reads an edition of the other players' promoted
// offers (unsold stand slots with an advertisement, "adv"), printed when the
// player's refresh is due and kept until the next one, so an offer bought
// meanwhile stays listed. A refresh falls due "refresh_interval" seconds after
// the last printing; "Newspaper/refresh" makes it due at once for
// "refresh_speedup" rubies; "Newspaper/list_by_video" prints a new edition
// once per "video_interval_time" without moving the due time. The settings
// are the world's ("newspaper" of rules.json), the same block as the game
// settings' "outmap_newspaper".
#include <algorithm>
#include <set>
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

const Json& Settings(const RuleContext& context) { return Member(context.world.rules, "newspaper"); }

Json& Paper(PlayerState& player) {
    Json& paper = player.newspaper;
    if (!paper.is_object()) paper = Json::object();
    if (!paper["list"].is_array()) paper["list"] = Json::array();
    if (!paper["next_refresh"].is_number()) paper["next_refresh"] = 0;
    if (!paper["video"].is_number()) paper["video"] = 0;
    return paper;
}

// The promoted, unsold offers of every seller but the reader: the world's
// sellers first, then the players met since, each stand by slot number.
Json Print(RuleContext& context) {
    const std::string reader = context.Text("uid");
    std::vector<std::string> sellers;
    const Json& named = Member(Settings(context), "sellers");
    for (const Json& uid : named.is_array() ? named : Json::array()) {
        if (uid.is_string()) sellers.push_back(uid.get<std::string>());
    }
    if (context.playerIds) {
        for (const std::string& uid : context.playerIds()) {
            if (std::find(sellers.begin(), sellers.end(), uid) == sellers.end()) sellers.push_back(uid);
        }
    }
    const long long size = NumberOr(Settings(context), "list_size", 24);
    Json list = Json::array();
    for (const std::string& uid : sellers) {
        if (uid == reader || !context.playerOf) continue;
        const Json& slots = Member(context.playerOf(uid).market, "slots");
        if (!slots.is_object()) continue;
        std::vector<std::pair<long long, const Json*>> promoted;
        for (const auto& [key, slot] : slots.items()) {
            if (key.rfind("slot_", 0) != 0 || !slot.is_object() || slot.value("sold", false)) continue;
            if (CountOf(Member(slot, "adv")) == 0) continue;
            promoted.emplace_back(std::atoll(key.c_str() + 5), &slot);
        }
        std::sort(promoted.begin(), promoted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [number, slot] : promoted) {
            if (static_cast<long long>(list.size()) >= size) return list;
            list.push_back({{"uid", uid},
                            {"sname", TextOf(Member(*slot, "sname"))},
                            {"amount", CountOf(Member(*slot, "count"))},
                            {"cost", CountOf(Member(*slot, "cost"))},
                            {"slot_id", number},
                            {"expire", CountOf(Member(*slot, "adv"))}});
        }
    }
    return list;
}

Json Edition(Json& paper, bool withDueTime) {
    Json answer = {{"list", paper["list"]}, {"profile", {{"newspaper_video", paper["video"]}}}};
    if (withDueTime) answer["next_refresh"] = paper["next_refresh"];
    return answer;
}

RuleResult NewspaperGetList(RuleContext& context) {
    Json& paper = Paper(context.player);
    if (context.now >= CountOf(paper["next_refresh"])) {
        paper["list"] = Print(context);
        paper["next_refresh"] = context.now + NumberOr(Settings(context), "refresh_interval", 600);
    }
    return RuleResult::Accept(Edition(paper, true));
}

RuleResult NewspaperRefresh(RuleContext& context) {
    Json& paper = Paper(context.player);
    if (context.now >= CountOf(paper["next_refresh"])) return RuleResult::Refuse("the refresh is free");
    const long long rubies = NumberOr(Settings(context), "refresh_speedup", 0);
    if (!context.player.Take("ruby", rubies)) return RuleResult::Refuse("rubies");
    paper["next_refresh"] = context.now;
    return RuleResult::Accept();
}

RuleResult ListByVideo(RuleContext& context) {
    Json& paper = Paper(context.player);
    const long long video = CountOf(paper["video"]);
    if (video != 0 && context.now < video + NumberOr(Settings(context), "video_interval_time", 0)) {
        return RuleResult::Refuse("the video waits");
    }
    paper["video"] = context.now;
    paper["list"] = Print(context);
    return RuleResult::Accept(Edition(paper, false));
}

}  // namespace

void CommandRules::AddNewspaperRows(CommandRules& rules) {
    rules.Add("Newspaper/get_list", NewspaperGetList);
    rules.Add("Newspaper/refresh", NewspaperRefresh);
    rules.Add("Newspaper/list_by_video", ListByVideo);
}

}  // namespace testserver
