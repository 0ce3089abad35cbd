// The holiday gifts: the game settings' "holiday_gift_config" lists them
// ("gifts": [{"gift_id", "ts", "ts_end", "show_from_level", "show_to_level",
// "bonus_items": [{"name", "count"}]}]). "Gift/collect" with "gift_id" pays a
// gift's items once, while the server's time lies within its dates (both
// included) and the player's level within its range; the profile's "holiday"
// then names it, so the client offers it no more.
#include <string>

#include "tools/testserver/lib/CommandRules.h"
#include "tools/testserver/lib/RuleJson.h"

namespace testserver {

namespace {

using Json = nlohmann::json;
using namespace rulejson;

const Json* GiftOf(const RuleContext& context, const std::string& id) {
    const Json& gifts = Member(context.world.holidayGiftConfig, "gifts");
    if (!gifts.is_array()) return nullptr;
    for (const Json& gift : gifts) {
        if (gift.is_object() && TextOf(Member(gift, "gift_id")) == id) return &gift;
    }
    return nullptr;
}

RuleResult Collect(RuleContext& context) {
    const std::string id = context.Text("gift_id");
    const Json* gift = id.empty() ? nullptr : GiftOf(context, id);
    if (gift == nullptr) return RuleResult::Refuse("no such gift");
    if (context.player.holidayGifts.count(id) != 0) return RuleResult::Refuse("the gift was taken already");
    if (context.now < NumberOr(*gift, "ts", 0) || context.now > NumberOr(*gift, "ts_end", 0)) {
        return RuleResult::Refuse("the gift is not offered now");
    }
    const long long level = context.player.level;
    if (level < NumberOr(*gift, "show_from_level", 0) || level > NumberOr(*gift, "show_to_level", 200)) {
        return RuleResult::Refuse("the gift is not for this level");
    }
    context.player.holidayGifts.insert(id);
    // An array of items, or an object of them, as the client reads it.
    const Json& items = Member(*gift, "bonus_items");
    if (items.is_object() && !items.contains("name")) {
        for (const auto& [key, item] : items.items()) context.player.GiveAll(item);
    } else {
        context.player.GiveAll(items);
    }
    return RuleResult::Accept({{"profile", Profile(context)}});
}

}  // namespace

void CommandRules::AddHolidayGiftRows(CommandRules& rules) { rules.Add("Gift/collect", Collect); }

}  // namespace testserver
