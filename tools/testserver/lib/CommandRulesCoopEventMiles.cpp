// The milestone slots of the ended co-op event: a member who took part
// picks one slot of each milestone his co-op reached ("Regatta/milestone_get",
// paid at once), and until he picked any he may pay the configured rubies
// to have his slots dealt anew ("Regatta/shuffle_milestones").
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/EventBook.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

RuleResult MilestoneGet(RuleContext& context) {
    Json paid;
    const std::string refusal = context.Events().TakeMilestoneSlot(
        context.Coops(), context.Text("uid"), context.Text("eid"), static_cast<int>(CountOf(context.Text("milestone_index"))),
        static_cast<int>(CountOf(context.Text("milestone_slot"))), context.now, paid);
    if (!refusal.empty()) return RuleResult::Refuse(refusal);
    context.player.Give(TextOf(Member(paid, "sname")), CountOf(Member(paid, "count")));
    return RuleResult::Accept({{"item", paid}});
}

RuleResult ShuffleMilestones(RuleContext& context) {
    const long long price = context.Events().MilestoneShufflePrice();
    if (!context.player.Has("ruby", price)) return RuleResult::RefuseWith("not enought founds");
    Json dealt;
    const std::string refusal =
        context.Events().ShuffleMilestones(context.Coops(), context.Text("uid"), context.Text("eid"), context.now, dealt);
    if (!refusal.empty()) return RuleResult::Refuse(refusal);
    context.player.Take("ruby", price);
    return RuleResult::Accept({{"milestones", dealt}});
}

}  // namespace

void CommandRules::AddCoopEventMilesRows(CommandRules& rules) {
    rules.Add("Regatta/milestone_get", MilestoneGet);
    rules.Add("Regatta/shuffle_milestones", ShuffleMilestones);
}

}  // namespace testserver
