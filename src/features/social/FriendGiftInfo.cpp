/*
 * Reads the friend gift settings into one shared state and can put that state back to its
 * defaults. InitConfig overwrites a value only when its key holds the expected type, so a partial
 * or malformed configuration leaves the earlier values in force. The static getters read the same
 * state, and gift placement takes its rectangles and fallback tile from there.
 */
#include "src/features/social/FriendGiftInfo.h"

#include <optional>

namespace {

// [x, y, width, height] of at least four numbers; none otherwise.
std::optional<FriendGiftInfo::RectInt> ReadRect(const engine::JSONNode& node) {
    // Elements after the fourth are ignored.
    if (!node.IsArray() || node.Count() < 4) {
        return std::nullopt;
    }
    for (int i = 0; i < 4; ++i) {
        if (!node[i].IsNumber()) {
            return std::nullopt;
        }
    }
    return FriendGiftInfo::RectInt{node[0].AsInt(), node[1].AsInt(), node[2].AsInt(), node[3].AsInt()};
}

// A missing key or a value of another type, such as a number written as a string, gives back the
// current value.
int ReadInt(const engine::JSONNode& node, int current) { return node.IsNumber() ? node.AsInt() : current; }

}  // namespace

void FriendGiftInfo::InitConfig(const engine::JSONNode& settings) {
    const engine::JSONNode gifts = settings["friend_gifts"];
    if (!gifts.IsObject()) {
        return;
    }
    state.sendIntervalTime = ReadInt(gifts["send_interval_time"], state.sendIntervalTime);
    state.sendLimit = ReadInt(gifts["send_limit"], state.sendLimit);
    if (gifts["gift_hint_duration"].IsNumber()) {
        state.giftHintDuration = static_cast<float>(gifts["gift_hint_duration"].AsDouble());
    }
    state.recentGifterMaxCount = ReadInt(gifts["recent_gifter_max_count"], state.recentGifterMaxCount);
    state.recentGifterIntervalTime = ReadInt(gifts["recent_gifter_max_time"], state.recentGifterIntervalTime);
    state.giftOnMapMaxCount = ReadInt(gifts["gift_max_count_on_map"], state.giftOnMapMaxCount);
    if (const auto rect = ReadRect(gifts["position_rect"])) {
        state.giftPositionRect = *rect;
    }
    if (gifts["gift_on_map_prefab"].IsString()) {
        state.friendGiftPrefabName = gifts["gift_on_map_prefab"].Value();
    }
    if (gifts["task_event"].IsString()) {
        state.friendSendGiftTask = gifts["task_event"].Value();
    }
    for (const auto& [unused, entry] : gifts["position_rects"].Children()) {
        const auto rect = ReadRect(entry);
        if (rect && !(*rect == RectInt{})) {
            // Entries are added to the list, while "position_rect" above replaces its single
            // rectangle. Unreadable and all-zero entries are left out.
            state.giftPositionRectList.push_back(*rect);
        }
    }
    const engine::JSONNode fallback = gifts["position_default"];
    if (fallback.IsArray() && fallback.Count() >= 2 && fallback[0].IsNumber() && fallback[1].IsNumber()) {
        state.giftPositionDefault = engine::Vector2Int{fallback[0].AsInt(), fallback[1].AsInt()};
    }
    // Reached only when "friend_gifts" is an object, even an empty one.
    state.isInited = true;
}

void FriendGiftInfo::ResetParams() {
    // Copied first, because the next line wipes everything. A send limit of 8 from the settings
    // falls back to 5, the rectangle list becomes empty and isInited turns false, while the three
    // values copied back survive.
    const State kept = state;
    state = State{};
    state.giftPositionDefault = kept.giftPositionDefault;
    state.friendGiftPrefabName = kept.friendGiftPrefabName;
    state.friendSendGiftQuestId = kept.friendSendGiftQuestId;
}
