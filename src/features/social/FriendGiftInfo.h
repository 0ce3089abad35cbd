#pragma once

#include <string>
#include <vector>

#include "engine/data/JSONNode.h"
#include "engine/math/Vector.h"

// The friend gifts' configuration ("friend_gifts" of the game settings), with
// built-in defaults for every key the settings leave out.
class FriendGiftInfo {
public:
    struct RectInt {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        friend bool operator==(const RectInt&, const RectInt&) = default;
    };

    // Reads "friend_gifts" of the settings root; each missing key keeps its value.
    static void InitConfig(const engine::JSONNode& settings);
    // The cold start's values (the tile for homeless balloons, the template
    // name and the tutorial's quest stay as they are).
    static void ResetParams();

    static int sendIntervalTime() { return state.sendIntervalTime; }
    static int sendLimit() { return state.sendLimit; }
    static float giftHintDuration() { return state.giftHintDuration; }
    static const RectInt& giftPositionRect() { return state.giftPositionRect; }
    static const std::vector<RectInt>& giftPositionRectList() { return state.giftPositionRectList; }
    static engine::Vector2Int giftPositionDefault() { return state.giftPositionDefault; }
    static const std::string& friendGiftPrefabName() { return state.friendGiftPrefabName; }
    // The task kind of sending a gift to a friend.
    static const std::string& friendSendGiftTask() { return state.friendSendGiftTask; }
    static int friendSendGiftQuestId() { return state.friendSendGiftQuestId; }
    static bool isInited() { return state.isInited; }

private:
    // The class-level state, as a fresh process has it.
    struct State {
        int sendIntervalTime = 86400;
        int sendLimit = 5;
        float giftHintDuration = 3.f;
        int recentGifterMaxCount = 5;
        int recentGifterIntervalTime = 86400;
        int giftOnMapMaxCount = 20;
        RectInt giftPositionRect{-28, 16, 12, 16};
        std::vector<RectInt> giftPositionRectList;
        engine::Vector2Int giftPositionDefault{-20, 20};
        std::string friendGiftPrefabName = "FriendGiftMapObject";
        std::string friendSendGiftTask = "friend_send_gift";
        int friendSendGiftQuestId = 51;
        bool isInited = false;
    };
    static State state;
};
inline FriendGiftInfo::State FriendGiftInfo::state;
