// The storybook ("Storybook/*"), per player on the server's clock. rules.json's
// "storybook" holds the stories ("stories": entries as the client reads them,
// each with the ids of its quests in order under "quests") and their quests
// ("quests": quest definitions naming their story's sid under "storybook").
// "Storybook/get/" answers the stories, the current story's quest ids and the
// profile's "storybook"; "Storybook/start" starts only the next startable
// story: the first in "sort" order not done, once the player's level and the
// land zone it names allow it, and never while it runs or waits for its last
// reward. A start gives the story its time from now and its quests a fresh
// count. The last quest's reward ("Tasks/get_bonus") marks the story done.
// A world without "storybook" rules answers "Storybook/get/" from its files.
#include <algorithm>
#include <string>
#include <vector>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/QuestEvents.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {
// Named apart: the folder's sources compile in batches.
namespace storybook {

using Json = nlohmann::json;
using namespace rulejson;

const Json& Book(const RuleContext& context) { return Member(context.world.rules, "storybook"); }

// The stories in "sort" order (equals keep the list's order).
std::vector<const Json*> Stories(const RuleContext& context) {
    std::vector<const Json*> stories;
    const Json& list = Member(Book(context), "stories");
    if (!list.is_array()) return stories;
    for (const Json& entry : list) {
        if (entry.is_object() && !TextOf(Member(entry, "sid")).empty()) stories.push_back(&entry);
    }
    std::stable_sort(stories.begin(), stories.end(), [](const Json* a, const Json* b) {
        return NumberOr(*a, "sort", 0) < NumberOr(*b, "sort", 0);
    });
    return stories;
}

const Json* StoryOf(const RuleContext& context, const std::string& sid) {
    for (const Json* story : Stories(context)) {
        if (TextOf(Member(*story, "sid")) == sid) return story;
    }
    return nullptr;
}

std::vector<long long> QuestIds(const Json* story) {
    std::vector<long long> ids;
    if (story == nullptr) return ids;
    const Json& quests = Member(*story, "quests");
    if (!quests.is_array()) return ids;
    for (const Json& id : quests) ids.push_back(CountOf(id));
    return ids;
}

// The story's last quest is done and waits for its reward.
bool WaitsForBonus(const RuleContext& context, const Json& story) {
    const std::vector<long long> ids = QuestIds(&story);
    return !ids.empty() && context.player.questsCompleted.count(ids.back()) != 0 &&
           context.player.questsRewarded.count(ids.back()) == 0;
}

// Why the story cannot start now; empty when it can.
std::string Refusal(const RuleContext& context, const Json& story) {
    const StorybookState& book = context.player.storybook;
    const std::string sid = TextOf(Member(story, "sid"));
    const Json* next = nullptr;
    for (const Json* each : Stories(context)) {
        if (book.unlocked.count(TextOf(Member(*each, "sid"))) == 0) {
            next = each;
            break;
        }
    }
    if (next != &story) return "not the next story";
    if (book.id == sid && (context.now < book.ts || WaitsForBonus(context, story))) return "the story runs";
    if (context.player.level < NumberOr(story, "level", 0)) return "the level is too low";
    const long long zoneQuest = NumberOr(story, "story_territory", 0);
    if (zoneQuest > 0) {
        const Json* quest = context.world.ZoneQuest(std::to_string(zoneQuest));
        const long long zone = quest != nullptr ? CountOf(Member(*quest, "open_territory")) : 0;
        if (zone <= 0 || context.player.territories.count(zone) == 0) return "the land zone is locked";
    }
    return {};
}

RuleResult Get(RuleContext& context) {
    // A world without stories of its own answers from its files.
    if (!Book(context).is_object()) return RuleResult::Pass();
    Json stories = Json::array();
    for (const Json* story : Stories(context)) {
        Json entry = *story;
        entry.erase("quests");
        stories.push_back(std::move(entry));
    }
    const StorybookState& book = context.player.storybook;
    const Json* current = book.id.empty() ? nullptr : StoryOf(context, book.id);
    return RuleResult::Accept({{"stories", std::move(stories)},
                               {"quest_ids", Json(QuestIds(current))},
                               {"profile", Profile(context)}});
}

RuleResult Start(RuleContext& context) {
    const std::string sid = context.Text("story_id");
    const Json* story = sid.empty() ? nullptr : StoryOf(context, sid);
    if (story == nullptr) return RuleResult::Refuse("no such story");
    if (const std::string why = Refusal(context, *story); !why.empty()) return RuleResult::Refuse(why);
    PlayerState& player = context.player;
    // A story played again counts its quests from the start.
    const std::vector<long long> ids = QuestIds(story);
    for (const long long id : ids) {
        player.quests.erase(std::to_string(id));
        player.questsCompleted.erase(id);
        player.questsRewarded.erase(id);
    }
    player.storybook.id = sid;
    player.storybook.ts = context.now + std::max<long long>(0, NumberOr(*story, "time", 0));
    return RuleResult::Accept({{"profile", Profile(context)}, {"quest_ids", Json(ids)}});
}

}  // namespace storybook
}  // namespace

void CommandRules::AddStorybookRows(CommandRules& rules) {
    rules.Add("Storybook/get", storybook::Get);
    rules.Add("Storybook/start", storybook::Start);
}

}  // namespace testserver
